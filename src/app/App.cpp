/*
 * Hands out the parts of one installed context through static members. A non-null context must be
 * installed before ticker(), log() or another accessor is called, since they dereference it; DB
 * and STORAGE are simply null without one.
 */
#include "app/App.h"

#include "platform/services/Services.h"

Database* App::DB = nullptr;
Storage* App::STORAGE = nullptr;
const App::Context* App::_context = nullptr;

void App::install(const Context* context) {
    _context = context;
    DB = context ? &context->db : nullptr;
    STORAGE = context ? &context->storage : nullptr;
}

platform::Ticker& App::ticker() { return _context->ticker; }
platform::MainQueue& App::queue() { return _context->queue; }
platform::Assets& App::assets() { return _context->assets; }
platform::Services& App::services() { return _context->services; }
platform::Stage& App::stage() { return _context->stage; }
platform::PageLoader& App::pages() { return _context->pages; }
void App::log(const std::string& line) { _context->services.log->write(line); }
