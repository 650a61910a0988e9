/*
 * Carries calls both ways between the app and the JavaScript page around it. Calls out go through
 * small script functions, which mostly do nothing when the page object is missing; calls in arrive
 * at exported C functions and are passed to the one connected window. Until connect() has run,
 * those exported calls find no window and fall back to doing nothing or to a fixed answer.
 */
#include "host/web/WebPage.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "host/web/WebWindow.h"

namespace {

WebWindow* window = nullptr;

// clang-format off
EM_JS(void, mimbelo_keyboard_show, (double x, double y, double w, double h), {
    if (globalThis.mimbeloPage) globalThis.mimbeloPage.showKeyboard(x, y, w, h);
});
EM_JS(void, mimbelo_keyboard_hide, (), {
    if (globalThis.mimbeloPage) globalThis.mimbeloPage.hideKeyboard();
});
// The result is allocated on the C heap and belongs to the caller. The extra byte holds the
// terminating zero: "idle" takes 5 bytes.
EM_JS(char*, mimbelo_address_script, (), {
    const script = new URLSearchParams(location.search).get('script') || '';
    const length = lengthBytesUTF8(script) + 1;
    const out = _malloc(length);
    stringToUTF8(script, out, length);
    return out;
});
EM_JS(void, mimbelo_page_event, (const char* name, int value), {
    if (globalThis.mimbeloPage) globalThis.mimbeloPage.event(UTF8ToString(name), value);
});
// clang-format on

}  // namespace

// Called by web/loader.js.
extern "C" {
EMSCRIPTEN_KEEPALIVE void mimbelo_back() {
    if (window) window->back();
}
EMSCRIPTEN_KEEPALIVE void mimbelo_compose(const char* commit, const char* preedit) {
    if (window) window->compose(commit, preedit);
}
EMSCRIPTEN_KEEPALIVE void mimbelo_key(int key, const char* text) {
    if (window) window->key(key, text);
}
// Called by the browser test.
EMSCRIPTEN_KEEPALIVE int mimbelo_check(const char* line) { return window ? window->check(line) : 2; }
// "X Y" (CSS pixels) of the node with this text or name, or "".
EMSCRIPTEN_KEEPALIVE const char* mimbelo_locate(const char* key, int byName) {
    // Static, so that the returned pointer outlives the call; the next call overwrites it. A
    // centre at 60, 48.5 reads "60.000000 48.500000".
    static std::string answer;
    double x = 0, y = 0;
    answer = window && window->locate(key, byName != 0, x, y) ? std::to_string(x) + " " + std::to_string(y) : "";
    return answer.c_str();
}
}

namespace web {

void showKeyboardAt(double x, double y, double width, double height) { mimbelo_keyboard_show(x, y, width, height); }

void hideKeyboard() { mimbelo_keyboard_hide(); }

void connect(WebWindow* w) { window = w; }

std::string scriptFromAddress() {
    char* text = mimbelo_address_script();
    std::string script(text);
    // Pairs with the `_malloc` on the script side, once the text has been copied.
    free(text);
    return script;
}

void reportFirstFrame() { mimbelo_page_event("first-frame", 0); }

void reportStartStep(const char* step) { mimbelo_page_event(step, 0); }

void reportScriptStatus(int status) {
    std::printf("script-status %d\n", status);
    std::fflush(stdout);
    mimbelo_page_event("script-status", status);
}

}  // namespace web
