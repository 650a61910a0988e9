/*
 * Hands addresses to the system's handler, parsed strictly, so malformed ones are not repaired.
 */
#include "platform/services/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

void DesktopUrlOpener::open(const std::string& url) {
    QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

}  // namespace platform
