#pragma once
#include <memory>
#include <string>

#include "platform/Node.h"

namespace platform {
class Stage;
class Ticker;
class MainQueue;
class Assets;
struct Services;
}  // namespace platform

class Database;
class Storage;
class ScreenManager;
namespace platform {
class PageLoader;
}

// The root display node of the app: scales the 640-unit design canvas to the
// display, and builds the database, the picture storage, the screens, the
// manager and the tab bar once, at start-up.
class App : public platform::Node {
public:
    static constexpr double WIDTH = 640;
    static constexpr double MIN_HEIGHT = 920;

    // What the host provides: the display root and the device's services.
    struct Platform {
        platform::Stage& stage;
        platform::Ticker& ticker;
        platform::MainQueue& queue;
        platform::Assets& assets;
        platform::Services& services;
    };

    // The scaling rule: uniform scale, horizontal offset and viewport height
    // for a display area in device pixels.
    struct Scaling {
        double scale;
        double x;
        double viewportHeight;
    };
    static Scaling scaling(double displayWidth, double displayHeight);

    explicit App(Platform platform);
    ~App() override;

    // The one database and picture storage, reachable from every screen and widget.
    static Database* DB;
    static Storage* STORAGE;

    static App& instance();
    static platform::Ticker& ticker();
    static platform::MainQueue& queue();
    static platform::Assets& assets();
    static platform::Services& services();
    static platform::Stage& stage();
    static platform::PageLoader& pages();
    static void log(const std::string& line);

    ScreenManager& manager() { return *_manager; }
    double viewportWidth() const { return WIDTH; }
    double viewportHeight() const { return _viewportHeight; }
    double deviceScale() const { return _scale; }

    const char* className() const override { return "App"; }

private:
    void buildScreens();
    void buildNavigation();

    Platform _platform;
    double _scale = 1;
    double _viewportHeight = MIN_HEIGHT;
    std::unique_ptr<Database> _db;
    std::unique_ptr<Storage> _storage;
    std::unique_ptr<platform::PageLoader> _pages;
    std::shared_ptr<platform::Node> _container;
    std::unique_ptr<ScreenManager> _manager;
    static App* _instance;
};
