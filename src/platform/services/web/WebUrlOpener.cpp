#include <emscripten.h>

#include <QUrl>

#include "platform/services/web/WebDevices.h"

namespace {

// clang-format off
EM_JS(void, mimbelo_open_url, (const char* text, int inPage), {
    const url = UTF8ToString(text);
    if (inPage) window.location.assign(url);
    else window.open(url, "_blank", "noopener");
});
// clang-format on

}  // namespace

namespace platform::web {

void WebUrlOpener::open(const std::string& url) {
    // Only web pages, phone numbers and mail links leave the app; a call or a
    // mail is handed to the phone from the page itself, a page opens beside the app.
    const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid()) return;
    if (scheme == "http" || scheme == "https")
        mimbelo_open_url(parsed.toString(QUrl::FullyEncoded).toStdString().c_str(), 0);
    else if (scheme == "tel" || scheme == "mailto")
        mimbelo_open_url(parsed.toString(QUrl::FullyEncoded).toStdString().c_str(), 1);
}

}  // namespace platform::web
