#pragma once
#include <functional>
#include <memory>

#include "app/App.h"  // also declares the platform and shell types used here
#include "platform/Node.h"

namespace ui {
class Navigation;
}

class ScreenManager;

// The composition of the app and its root display node: scales the 640-unit
// design canvas to the display, builds the database, the picture storage, the
// page loader, the screens, the manager and the tab bar once, at start-up, and
// hands screens and widgets their context (App).
class AppRoot : public platform::Node {
public:
    static constexpr double WIDTH = App::WIDTH;
    static constexpr double MIN_HEIGHT = App::MIN_HEIGHT;

    // What the host provides: the display root and the device's services.
    struct Platform {
        platform::Stage& stage;
        platform::Ticker& ticker;
        platform::MainQueue& queue;
        platform::Assets& assets;
        platform::Services& services;
        // Told as soon as the start screen is built and registered, before the other screens.
        std::function<void(const platform::Node& startScreen)> startScreenBuilt = {};
    };

    // The scaling rule: uniform scale, horizontal offset and viewport height
    // for a display area in device pixels.
    struct Scaling {
        double scale;
        double x;
        double viewportHeight;
    };
    static Scaling scaling(double displayWidth, double displayHeight);

    explicit AppRoot(Platform platform);
    ~AppRoot() override;

    // Lays the app out anew for the stage's present size (a resized window): the
    // scale, the viewport and the backdrop; the current screen and its scroll stay.
    void fitStage();

    // Builds the screens not built yet: the start screen is built at start, the
    // others when first asked for or by this, once the first frame is shown.
    void buildRemainingScreens();

    ScreenManager& manager() { return *_manager; }
    double viewportWidth() const { return WIDTH; }
    double viewportHeight() const { return _viewportHeight; }
    double deviceScale() const { return _scale; }

    const char* className() const override { return "App"; }

private:
    void buildScreens();
    template <class S>
    void registerScreen();
    void buildNavigation();
    std::shared_ptr<ui::Navigation> makeNavigation();
    // Scale, position and viewport for the stage's size; the artwork follows the scale.
    void applyScaling();
    // Beside a canvas narrower than the display, the paper continues to the display's edges.
    void placeBackdrop();

    Platform _platform;
    double _scale = 1;
    double _viewportHeight = MIN_HEIGHT;
    double _x = 0;
    std::shared_ptr<platform::Node> _backdrop;  // only while the display is wider than the canvas
    std::unique_ptr<Database> _db;
    std::unique_ptr<Storage> _storage;
    std::unique_ptr<platform::PageLoader> _pages;
    std::shared_ptr<platform::Node> _container;
    std::unique_ptr<ScreenManager> _manager;
    std::unique_ptr<App::Context> _context;
};
