// The page's file input: a backup to restore, or a photo with the camera offered.
#include <emscripten.h>

#include <QDir>
#include <QRegularExpression>

#include "platform/services/web/WebBridge.h"
#include "platform/services/web/WebDevices.h"

namespace {

// clang-format off
// Answers 1 once the chosen file lies in `folderText`, 0 when nothing was
// chosen, 2 when it could not be read or stored.
EM_JS(void, mimbelo_pick_file, (int id, const char* acceptText, int camera, const char* folderText), {
    const folder = UTF8ToString(folderText);
    const input = document.createElement("input");
    input.type = "file";
    input.accept = UTF8ToString(acceptText);
    if (camera) input.setAttribute("capture", "environment");
    input.style.display = "none";
    document.body.appendChild(input);
    let answered = false;
    const answer = code => {
        if (answered) return;
        answered = true;
        input.remove();
        _mimbelo_web_answer(id, code);
    };
    input.addEventListener("cancel", () => answer(0));
    input.addEventListener("change", () => {
        const file = input.files && input.files[0];
        if (!file) return answer(0);
        file.arrayBuffer().then(bytes => {
            const name = (file.name || "").replace(/[^A-Za-z0-9._-]/g, "_").replace(/^[.]+/, "") || "Datei";
            FS.writeFile(folder + "/" + name, new Uint8Array(bytes));
            answer(1);
        }, () => answer(2)).catch(() => answer(2));
    });
    input.click();
});
// clang-format on

// A fresh folder for one choice: what an earlier one left is removed first.
bool emptyFolder(const std::string& folder) {
    QDir dir(QString::fromStdString(folder));
    if (dir.exists()) dir.removeRecursively();
    return QDir().mkpath(dir.path());
}

std::string onlyFileIn(const std::string& folder) {
    const QStringList names = QDir(QString::fromStdString(folder)).entryList(QDir::Files);
    return names.size() == 1 ? QDir(QString::fromStdString(folder)).filePath(names.front()).toStdString() : std::string();
}

}  // namespace

namespace platform::web {

std::string acceptOf(const std::string& filter) {
    // "Mimbelo-Sicherung (*.sqlar)" -> ".sqlar"; "Bilder (*.jpg *.png)" -> ".jpg,.png".
    static const QRegularExpression pattern("\\*(\\.[A-Za-z0-9]+)");
    QStringList accept;
    for (auto it = pattern.globalMatch(QString::fromStdString(filter)); it.hasNext();) accept << it.next().captured(1);
    return accept.join(',').toStdString();
}

void WebFilePicker::pickFile(const std::string&, const std::string&, const std::string& filter, Done done) {
    const std::string folder = _folder + "/Auswahl";
    if (!emptyFolder(folder)) return done(std::nullopt);
    const int id = expect([folder, done = std::move(done)](int code) {
        const std::string path = code == 1 ? onlyFileIn(folder) : std::string();
        done(path.empty() ? std::nullopt : std::optional<std::string>(path));
    });
    mimbelo_pick_file(id, acceptOf(filter).c_str(), 0, folder.c_str());
}

void WebCamera::capture(std::function<void(CaptureResult)> done) {
    const std::string folder = _folder + "/Foto";
    if (!emptyFolder(folder)) return done({CaptureResult::Status::Error, {}});
    const int id = expect([folder, done = std::move(done)](int code) {
        if (code == 0) return done({CaptureResult::Status::Cancelled, {}});
        const std::string path = code == 1 ? onlyFileIn(folder) : std::string();
        // Read like the desktop's photo (its orientation honoured); the form scales and stores it.
        BitmapPtr picture = path.empty() ? nullptr : loadPicture(QString::fromStdString(path));
        emptyFolder(folder);
        done(picture ? CaptureResult{CaptureResult::Status::Picture, picture}
                     : CaptureResult{CaptureResult::Status::Error, {}});
    });
    mimbelo_pick_file(id, "image/*", 1, folder.c_str());
}

}  // namespace platform::web
