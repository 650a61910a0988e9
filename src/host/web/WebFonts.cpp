/*
 * Hooks a fetch of the emoji font to the font registry's request. The answer arrives later through
 * plain callbacks, and a font that registers sends a walk down the host's whole stage, telling
 * each text field that the fonts changed.
 */
#include "host/web/WebFonts.h"

#include <emscripten/fetch.h>

#include <QByteArray>
#include <cstdio>
#include <cstring>

#include "host/Host.h"
#include "platform/Fonts.h"
#include "platform/TextField.h"

namespace {

// The fetch callbacks capture nothing, so they find the host here; it is set before the request
// hook is installed.
Host* fontsHost = nullptr;

void layOutAnew(platform::Node& node) {
    if (auto* text = dynamic_cast<platform::TextField*>(&node)) text->fontsChanged();
    for (const auto& child : node.children()) layOutAnew(*child);
}

void fetched(emscripten_fetch_t* fetch) {
    // Registered before the close below, which frees the buffer that `data` points into.
    const bool ok = fetch->status == 200 &&
                    platform::Fonts::addFont(QByteArray(fetch->data, static_cast<qsizetype>(fetch->numBytes)));
    emscripten_fetch_close(fetch);
    if (!ok) {
        std::fprintf(stderr, "emoji font not registered\n");
        return;
    }
    if (fontsHost) layOutAnew(fontsHost->stage());
}

void failed(emscripten_fetch_t* fetch) {
    std::fprintf(stderr, "emoji font not fetched (%d)\n", fetch->status);
    emscripten_fetch_close(fetch);
}

}  // namespace

namespace web {

void fetchEmojiWhenNeeded(Host& host) {
    fontsHost = &host;
    platform::Fonts::setEmojiRequest([] {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.onsuccess = fetched;
        attr.onerror = failed;
        emscripten_fetch(&attr, "fonts/NotoColorEmoji.ttf");
    });
}

}  // namespace web
