#pragma once

class Host;

namespace web {

// The emoji font lies beside the page (fonts/NotoColorEmoji.ttf), outside the
// first download: the first text with a pictograph fetches it, and once it is
// registered every text on the stage is laid out anew.
void fetchEmojiWhenNeeded(Host& host);

}  // namespace web
