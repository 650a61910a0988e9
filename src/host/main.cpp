// The entry point: the desktop app, the script driver (--script) and the page
// renderer (--render-page) share one binary.
#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <string>

#include "host/CommandLine.h"
#include "host/DesktopWindow.h"
#include "host/Host.h"
#include "host/InstanceGuard.h"
#include "host/PageRender.h"
#include "host/RestoreCommand.h"
#include "host/ScriptDriver.h"
#include "platform/Fonts.h"
#include "platform/services/Folders.h"

namespace {

// Exit status for a wrong command line.
constexpr int WRONG_ARGUMENTS = 2;

// Exit status when another process already runs on the data folder.
constexpr int ALREADY_RUNNING = 3;

void alreadyRunning(const std::string& dataDir) {
    std::fprintf(stderr, "Mimbelo läuft bereits mit dem Datenordner „%s“.\n", dataDir.c_str());
}

QStringList arguments(int argc, char** argv) {
    QStringList list;
    for (int i = 0; i < argc; ++i) list << QString::fromLocal8Bit(argv[i]);
    return list;
}

// The names the desktop knows the app by: its data folders, the window's
// class (WM_CLASS "mimbelo", "Mimbelo", the desktop entry's StartupWMClass),
// the desktop entry and the icon.
void nameApplication() {
    QApplication::setApplicationName("Mimbelo");
    QApplication::setOrganizationName("Mimbelo");
    QApplication::setApplicationVersion(appVersion());
    QGuiApplication::setDesktopFileName("de.mimbelo.Mimbelo");
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line = readCommandLine(arguments(argc, argv));
    if (line.action == CommandLine::Action::Wrong) {
        std::fprintf(stderr, "mimbelo: %s\nmimbelo --help lists the options.\n", line.error.c_str());
        return WRONG_ARGUMENTS;
    }
    if (line.action != CommandLine::Action::Run) {
        // Qt's parser prints the help or the version and ends the process; no display is needed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication qapp(argc, argv);
        nameApplication();
        QCommandLineParser parser;
        describeOptions(parser);
        parser.process(QCoreApplication::arguments());
        return WRONG_ARGUMENTS;
    }
    HostOptions& options = line.options;
    const std::string &script = line.script, &page = line.page, &pageOut = line.pageOut, &restore = line.restore;
    const bool sized = line.sized, firstFrameExit = line.firstFrameExit;  // for timing the start
    if (line.headless()) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The FFmpeg media backend crashes without an audio device; GStreamer falls back.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    QApplication::setAttribute(Qt::AA_SynthesizeMouseForUnhandledTouchEvents, false);
    QApplication qapp(argc, argv);
    // Reading the fonts takes a few milliseconds: on another thread, while the
    // folders, the guard and the host are set up (the host waits for them).
    const auto fonts = platform::Fonts::registerInBackground();
    nameApplication();
    // The installed icon of the desktop's theme, else the one compiled in.
    QApplication::setWindowIcon(QIcon::fromTheme("de.mimbelo.Mimbelo", QIcon(":/icons/de.mimbelo.Mimbelo.svg")));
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
    options.screensAfterFirstFrame = true;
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
