#pragma once
#include <string>

namespace platform {
class Stage;
class Ticker;
class MainQueue;
class Assets;
class PageLoader;
struct Services;
}  // namespace platform

class Database;
class Storage;

// What screens and widgets reach: the one database and picture storage, the
// page loader, and the device (stage, frame ticks, the UI thread's queue,
// assets, services, log). The composition on the host side (AppRoot) fills it
// in at start and clears it when it goes; nothing here knows the screens.
class App {
public:
    // The design canvas: 640 units wide, at least 920 high.
    static constexpr double WIDTH = 640;
    static constexpr double MIN_HEIGHT = 920;

    struct Context {
        platform::Stage& stage;
        platform::Ticker& ticker;
        platform::MainQueue& queue;
        platform::Assets& assets;
        platform::Services& services;
        Database& db;
        Storage& storage;
        platform::PageLoader& pages;
    };
    // The context from now on; null clears it. The context must outlive its use.
    static void install(const Context* context);

    static Database* DB;
    static Storage* STORAGE;

    static platform::Ticker& ticker();
    static platform::MainQueue& queue();
    static platform::Assets& assets();
    static platform::Services& services();
    static platform::Stage& stage();
    static platform::PageLoader& pages();
    static void log(const std::string& line);

private:
    static const Context* _context;
};
