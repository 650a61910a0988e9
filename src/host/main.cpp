// The entry point: the desktop app, the script driver (--script) and the page
// renderer (--render-page) share one binary.
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "host/DesktopWindow.h"
#include "host/Host.h"
#include "host/InstanceGuard.h"
#include "host/PageRender.h"
#include "host/RestoreCommand.h"
#include "host/ScriptDriver.h"
#include "platform/Fonts.h"
#include "platform/services/Folders.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: mimbelo [--size WxH] [--data-dir DIR] [--documents-dir DIR] [--first-frame-exit]\n"
                 "       mimbelo --script FILE [--size WxH] [--data-dir DIR] [--documents-dir DIR] [--outbox DIR] [--log FILE]\n"
                 "       mimbelo --render-page NAME OUT.png [--size WxH]\n"
                 "       mimbelo --restore FILE.sqlar [--data-dir DIR] [--documents-dir DIR]\n");
}

// Exit status when another process already runs on the data folder.
constexpr int ALREADY_RUNNING = 3;

void alreadyRunning(const std::string& dataDir) {
    std::fprintf(stderr, "Mimbelo läuft bereits mit dem Datenordner „%s“.\n", dataDir.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    HostOptions options;
    std::string script, page, pageOut, restore;
    bool sized = false;
    bool firstFrameExit = false;  // for timing the start: print a line once the first frame is painted, then end
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--size") {
            if (std::sscanf(next().c_str(), "%dx%d", &options.width, &options.height) != 2) return usage(), 2;
            sized = true;
        } else if (arg == "--data-dir") options.dataDir = next();
        else if (arg == "--documents-dir") options.documentsDir = next();
        else if (arg == "--outbox") options.outboxDir = next();
        else if (arg == "--log") options.logFile = next();
        else if (arg == "--script") script = next();
        else if (arg == "--first-frame-exit") firstFrameExit = true;
        else if (arg == "--restore") restore = next();
        else if (arg == "--render-page") {
            page = next();
            pageOut = next();
        } else {
            usage();
            return 2;
        }
    }
    const bool headless = !script.empty() || !page.empty() || !restore.empty();
    if (headless) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The FFmpeg media backend crashes without an audio device; GStreamer falls back.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
    QApplication qapp(argc, argv);
    // Reading the fonts takes a few milliseconds: on another thread, while the
    // folders, the guard and the host are set up (the host waits for them).
    const auto fonts = platform::Fonts::registerInBackground();
    QApplication::setApplicationName("Mimbelo");
    QApplication::setOrganizationName("Mimbelo");
    // The desktop's own dialogs (file dialog, message box) speak German like the app.
    QTranslator qtGerman;
    if (qtGerman.load(QLocale(QLocale::German, QLocale::Germany), "qtbase", "_",
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtGerman);

    if (!page.empty()) {
        options.scripted = true;
        Host host(options);
        if (!renderPage(host, page, pageOut)) {
            std::fprintf(stderr, "page not found: %s\n", page.c_str());
            return 1;
        }
        return 0;
    }
    // One process per data folder; a script on a temporary folder needs no guard.
    const std::string dataDir = !script.empty() && options.dataDir.empty()
                                    ? std::string()
                                    : platform::Folders::standardPrivateDir(options.dataDir);
    DesktopWindow* window = nullptr;
    std::optional<InstanceGuard> guard;
    if (!dataDir.empty()) guard.emplace(dataDir);
    if (guard && !guard->acquire([&window] {
            if (!window) return;
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->show();
            window->raise();
            window->activateWindow();
        })) {
        if (script.empty() && restore.empty() && guard->raiseRunning()) return 0;
        alreadyRunning(dataDir);
        return ALREADY_RUNNING;
    }
    if (!restore.empty()) return runRestore(options, restore);
    if (!script.empty()) {
        options.scripted = true;
        Host host(options);
        ScriptDriver driver(host);
        driver.setBaseDir(QFileInfo(QString::fromStdString(script)).absolutePath().toStdString());
        return driver.run(ScriptDriver::readLines(script));
    }

    if (!sized) {
        // A phone-shaped window (9:16) that fits the screen.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
        const double dpr = screen ? screen->devicePixelRatio() : 1;
        options.height = static_cast<int>(avail.height() * 0.92 * dpr);
        options.width = options.height * 9 / 16;
    }
    Host host(options);
    DesktopWindow desktop(host);
    window = &desktop;
    if (firstFrameExit) {
        desktop.setFirstFrameHandler([] {
            std::puts("first-frame");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
        });
    }
    host.start();
    desktop.show();
    const int status = qapp.exec();
    window = nullptr;
    return status;
}
