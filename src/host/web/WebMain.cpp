// The browser's entry point: the page's storage first, then the pictures the
// start draws read by the browser, then the app in one window filling the
// page, and the rest of the pictures after its first frame; the parent's
// input waits until they are read, so that no screen opens without its art.
// A script in the page's address (?script=...) drives a scripted host
// on the same storage instead, one line per turn of the event loop, and
// reports its status on the console.
#include <QCoreApplication>
#include <QEvent>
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
#include "host/web/WebAccess.h"
#include "host/web/WebFonts.h"
#include "host/web/WebPage.h"
#include "host/web/WebWindow.h"
#include "platform/SvgDocument.h"
#include "platform/services/web/WebBridge.h"
#include "platform/services/web/WebServices.h"
#include "platform/web/SvgReading.h"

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

// Holds a window's input while it is installed; hands it on, in order, once released.
class InputHold : public QObject {
public:
    explicit InputHold(QObject* window) : _window(window) { window->installEventFilter(this); }
    void release() {
        _window->removeEventFilter(this);
        for (auto& e : std::exchange(_held, {})) QCoreApplication::sendEvent(_window, e.get());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != _window || !isInput(event->type())) return false;
        _held.emplace_back(event->clone());
        return true;
    }

private:
    static bool isInput(QEvent::Type type) {
        switch (type) {
        case QEvent::TouchBegin: case QEvent::TouchUpdate: case QEvent::TouchEnd: case QEvent::TouchCancel:
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: case QEvent::Wheel: case QEvent::KeyPress: case QEvent::KeyRelease:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
        }
    }
    QObject* _window;
    std::vector<std::unique_ptr<QEvent>> _held;
};

struct WebApp {
    std::unique_ptr<Host> host;
    std::unique_ptr<WebWindow> window;
    std::unique_ptr<web::AccessLayer> access;
    std::unique_ptr<ScriptDriver> driver;
    std::unique_ptr<InputHold> hold;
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

// The hidden elements for a screen reader, made once the page asks for them.
void connectAccess(WebApp& app) {
    WebWindow& window = *app.window;
    app.access = std::make_unique<web::AccessLayer>(
        *app.host, [&window] { return window.devicePixelRatio(); }, [&window] { window.changedFromPage(); });
    web::connectAccess(app.access.get());
    window.setFrameHandler([&app] { app.access->update(); });
}

// After the first frame: the rest of the pictures, then the parent's input.
void readTheRest(WebApp& app) {
    platform::web::readRestOfPictures();
    platform::SvgDocument::whenPreloaded([&app] {
        web::reportStartStep("all-pictures-read");
        if (platform::web::finishReadingPictures()) {
            app.host->assets().redraw();
            app.window->repaintNow();
        }
        if (app.hold) app.hold->release();
    });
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
    if (!script.empty()) platform::web::readAllPicturesFirst();
    app.host->assets().preloadDocuments();
    platform::SvgDocument::whenPreloaded([&app, script] {
        web::reportStartStep("pictures-read");
        app.window = std::make_unique<WebWindow>(*app.host, !script.empty());
        web::connect(app.window.get());
        app.window->setFirstFrameHandler([&app] {
            web::reportFirstFrame();
            readTheRest(app);
        });
        app.hold = std::make_unique<InputHold>(app.window.get());
        app.host->setExitHandler([] { web::reportScriptStatus(0); });
        app.window->showFullScreen();
        if (script.empty()) {
            connectAccess(app);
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
