// The browser's entry point: the page's storage first, then every picture
// the app draws read by the browser, then the app in one window filling the
// page. A script in the page's address (?script=...) drives a scripted host
// on the same storage instead, one line per turn of the event loop, and
// reports its status on the console.
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <emscripten.h>
#include <memory>
#include <utility>

#include "host/Host.h"
#include "host/ScriptDriver.h"
#include "host/StageInput.h"
#include "host/web/WebFonts.h"
#include "host/web/WebPage.h"
#include "host/web/WebWindow.h"
#include "platform/SvgDocument.h"
#include "platform/services/web/WebBridge.h"
#include "platform/services/web/WebServices.h"

namespace {

// clang-format off
EM_JS(void, mimbelo_picture_font, (const char* family, int weight, const unsigned char* data, int length), {
    globalThis.mimbeloSvg.addFont(UTF8ToString(family), weight, HEAPU8.subarray(data, data + length));
});
// clang-format on

// The fonts that the artwork's texts name, for the browser's pictures of it.
void givePicturesFonts() {
    struct Face {
        const char *family, *file;
        int weight;
    };
    for (const Face& f : {Face{"Open Sans", ":/picture-fonts/OpenSans-Regular.ttf", 400}, Face{"Open Sans", ":/picture-fonts/OpenSans-Bold.ttf", 700},
                          Face{"Leckerli One", ":/picture-fonts/LeckerliOne-Regular.ttf", 400},
                          Face{"TeX Gyre Heros", ":/picture-fonts/texgyreheros-regular.otf", 400},
                          Face{"TeX Gyre Heros", ":/picture-fonts/texgyreheros-bold.otf", 700}}) {
        QFile file(f.file);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        mimbelo_picture_font(f.family, f.weight, reinterpret_cast<const unsigned char*>(bytes.constData()),
                             static_cast<int>(bytes.size()));
    }
}

struct WebApp {
    std::unique_ptr<Host> host;
    std::unique_ptr<WebWindow> window;
    std::unique_ptr<ScriptDriver> driver;
    std::vector<std::string> lines;
    size_t next = 0;
    bool waited = false;  // for the page's answers, since the last line
};

bool isIdle(const std::string& line) { return QString::fromStdString(line).trimmed() == QLatin1String("idle"); }

// One line a turn of the event loop. What the page still owes the app (a
// save reaching the persistent store) arrives only between turns: no line
// runs before it has, and an `idle` is run again once it has, as the desktop's
// idle would have waited for it.
void runNextLine(WebApp& app) {
    if (platform::web::pendingAnswers() > 0) {
        app.waited = true;
        QTimer::singleShot(5, [&app] { runNextLine(app); });
        return;
    }
    if (std::exchange(app.waited, false) && app.next > 0 && isIdle(app.lines[app.next - 1])) {
        app.driver->runLine(app.next - 1, app.lines[app.next - 1]);
        QTimer::singleShot(0, [&app] { runNextLine(app); });
        return;
    }
    const bool goOn = app.next < app.lines.size() && app.driver->runLine(app.next, app.lines[app.next]);
    ++app.next;
    app.window->update();
    if (goOn && app.next < app.lines.size()) QTimer::singleShot(0, [&app] { runNextLine(app); });
    else web::reportScriptStatus(app.driver->status());
}

void start(WebApp& app) {
    const std::string script = web::scriptFromAddress();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize stage = StageInput::stageSize(screen->geometry().size(), screen->devicePixelRatio());
    HostOptions options;
    options.width = stage.width();
    options.height = stage.height();
    options.dataDir = platform::web::PRIVATE_DIR;
    options.documentsDir = platform::web::DOCUMENTS_DIR;
    options.scripted = !script.empty();
    web::reportStartStep("storage-loaded");
    app.host = std::make_unique<Host>(options);
    app.host->services().persist = platform::web::persist;  // scripted saves, too, wait until they are kept
    givePicturesFonts();
    web::fetchEmojiWhenNeeded(*app.host);
    app.host->assets().preloadDocuments();
    platform::SvgDocument::whenPreloaded([&app, script] {
        web::reportStartStep("pictures-read");
        app.window = std::make_unique<WebWindow>(*app.host, !script.empty());
        web::connect(app.window.get());
        app.window->setFirstFrameHandler(web::reportFirstFrame);
        app.host->setExitHandler([] { web::reportScriptStatus(0); });
        app.window->showFullScreen();
        if (script.empty()) {
            app.host->start();
            app.window->update();
            return;
        }
        app.driver = std::make_unique<ScriptDriver>(*app.host);
        for (const QString& line : QString::fromStdString(script).split('\n')) app.lines.push_back(line.toStdString());
        QTimer::singleShot(0, [&app] { runNextLine(app); });
    });
}

}  // namespace

int main(int argc, char** argv) {
    // Touch arrives as touch; the window takes it itself, as the desktop's does.
    QGuiApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
    QGuiApplication qapp(argc, argv);
    QGuiApplication::setApplicationName("Mimbelo");
    QGuiApplication::setOrganizationName("Mimbelo");
    // The page lives as long as the app: nothing here is ever torn down.
    static WebApp app;
    platform::web::loadStorage([] { start(app); });
    return qapp.exec();
}
