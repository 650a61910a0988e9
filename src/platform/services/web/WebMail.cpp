// Mail from the page: the share sheet where the browser has one, else downloads.
#include <emscripten.h>

#include <QFile>
#include <QFileInfo>

#include "platform/services/web/WebBridge.h"
#include "platform/services/web/WebDevices.h"

namespace {

// clang-format off
// Answers as mimbeloShare.share does (web/share.js): 0 shared, 1 closed by the
// parent, 2 a tap is wanted first, 3 the browser cannot share these files.
EM_JS(void, mimbelo_mail_share, (int id, const char* subjectText, const char* bodyText, const char* pathsText,
                                 const char* namesText, const char* typesText), {
    const paths = UTF8ToString(pathsText).split("\n").filter(p => p);
    const names = UTF8ToString(namesText).split("\n");
    const types = UTF8ToString(typesText).split("\n");
    const message = {title: UTF8ToString(subjectText), text: UTF8ToString(bodyText),
                     files: paths.map((path, i) => ({path, name: names[i], type: types[i]}))};
    const share = globalThis.mimbeloShare;
    (share ? share.share(FS, message) : Promise.resolve(3)).then(code => _mimbelo_web_answer(id, code));
});

EM_JS(void, mimbelo_download, (const char* pathText, const char* nameText, const char* typeText), {
    globalThis.mimbeloShare.download(FS, UTF8ToString(pathText), UTF8ToString(nameText), UTF8ToString(typeText));
});
// clang-format on

}  // namespace

namespace platform::web {

void WebMailComposer::compose(const Mail& mail) { share(mail, false); }

void WebMailComposer::share(const Mail& mail, bool asked) {
    std::vector<std::string> paths, names, types;
    for (const auto& a : mail.attachments) {
        paths.push_back(a.path);
        names.push_back(a.fileName.empty() ? QFileInfo(QString::fromStdString(a.path)).fileName().toStdString()
                                           : a.fileName);
        types.push_back(a.mimeType);
    }
    const int id = expect([this, mail, asked](int code) {
        if (code == 0 || code == 1) return;  // shared, or the parent changed their mind
        if (code == 2 && !asked) {
            // The share sheet opens only on a tap: the parent gives it with this dialog's button.
            _alert.show(0, TITLE, "Die E-Mail ist bereit. Tippen Sie auf „Teilen“ und wählen Sie Ihre E-Mail-App.",
                        "Abbrechen", {"Teilen"}, [this, mail](AlertResult r) {
                            if (!r.cancelled && r.button == 1) share(mail, true);
                        });
            return;
        }
        download(mail);
    });
    mimbelo_mail_share(id, mail.subject.c_str(), plainBody(mail).c_str(), joinLines(paths).c_str(),
                       joinLines(names).c_str(), joinLines(types).c_str());
}

void WebMailComposer::download(const Mail& mail) {
    // The whole message as one file a mail program opens, and each file that
    // is no picture (a backup) by itself, so it can be restored from there.
    std::vector<std::string> saved;
    const std::string message = "/tmp/Mimbelo-E-Mail.eml";
    QFile file(QString::fromStdString(message));
    const std::string mime = toMime(mail);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(mime.data(), static_cast<qint64>(mime.size())) == static_cast<qint64>(mime.size())) {
        file.close();
        mimbelo_download(message.c_str(), "Mimbelo-E-Mail.eml", "message/rfc822");
        saved.push_back("„Mimbelo-E-Mail.eml“ (die ganze Nachricht)");
    }
    for (const auto& a : mail.attachments) {
        if (a.mimeType.rfind("image/", 0) == 0 || !QFileInfo::exists(QString::fromStdString(a.path))) continue;
        mimbelo_download(a.path.c_str(), a.fileName.c_str(), a.mimeType.c_str());
        saved.push_back("„" + a.fileName + "“");
    }
    if (saved.empty()) {
        _alert.show(0, TITLE, "Die E-Mail konnte nicht vorbereitet werden. Bitte versuchen Sie es noch einmal.", "OK",
                    {}, [](AlertResult) {});
        return;
    }
    std::string list;
    for (const auto& s : saved) list += "\n• " + s;
    _alert.show(0, TITLE,
                "Dieser Browser kann die E-Mail nicht an eine E-Mail-App übergeben. Er legt sie darum in seine "
                "Downloads (den Download-Ordner Ihres Geräts):" + list + "\nÖffnen Sie die Nachricht mit Ihrer E-Mail-App, um sie zu senden.",
                "OK", {}, [](AlertResult) {});
}

}  // namespace platform::web
