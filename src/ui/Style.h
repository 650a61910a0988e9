#pragma once
#include <cstdint>
#include <vector>

#include "platform/Fonts.h"

// The app's look in one place: colours, the three font families, the screen
// chrome's artwork and the rules for placing decorations (the text looks built
// from them are in ui/TextStyle.h). Screens, widgets and content pages take
// these names instead of writing the values themselves.
namespace style {

// Colours (0xRRGGBB).
constexpr std::uint32_t BRAND_RED = 0xED1C24;      // header, red rows, headlines on cream
constexpr std::uint32_t RED_LIGHT = 0xF5474E;      // top of red gradients
constexpr std::uint32_t RED_DEEP = 0xC8141B;       // bottom of red gradients
constexpr std::uint32_t RED_EDGE = 0xB3101A;       // offset edges under red shapes
constexpr std::uint32_t CAPTION_YELLOW = 0xFFE14F; // header caption
constexpr std::uint32_t TEXT_BLUE = 0x002072;      // body text on light grounds
constexpr std::uint32_t WHITE = 0xFFFFFF;
constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t CREAM = 0xFFF8EC;          // plates and sheet title bars
constexpr std::uint32_t HAIRLINE = 0xE6D6BE;       // thin edges on cream
constexpr std::uint32_t DIM = 0x000000;            // the dim behind every sheet
constexpr std::uint32_t TEXT_SELECTION = 0xB9CBEF;  // behind selected text in an editable field
constexpr double DIM_ALPHA = 0.8;  // the date picker's skin dims the same way

// The navigation bar: dark tabs lit from above, the selected one orange, a
// dark and a light line between tabs.
constexpr std::uint32_t TAB_TOP = 0x363636;
constexpr std::uint32_t TAB_BOTTOM = 0x2F2F2F;
constexpr std::uint32_t TAB_SELECTED_TOP = 0xF09426;
constexpr std::uint32_t TAB_SELECTED_BOTTOM = 0xED8121;
constexpr std::uint32_t TAB_DIVIDER_DARK = 0x2B2B2B;
constexpr std::uint32_t TAB_DIVIDER_LIGHT = 0x464646;

// Content pages: tables with red heads, and notes framed in red.
constexpr std::uint32_t TABLE_ROW_TINT = 0xFDEDEE;  // every other body row
constexpr std::uint32_t TABLE_RULE = 0xF2B8BA;      // lines between rows and columns
constexpr std::uint32_t NOTE_FILL = 0xFFF1E8;       // inside a note's frame

// The dose timeline and its legend: one colour a medicine, one for fever.
constexpr std::uint32_t IBUPROFEN = BRAND_RED;
constexpr std::uint32_t PARACETAMOL = 0x2A7DE1;
constexpr std::uint32_t OTHER_MEDICINE = 0x7A7A7A;
constexpr std::uint32_t FEVER = 0xF7941D;

// The scroll selector's entries: black, the marked one dark blue.
constexpr std::uint32_t PICKER_MARKED = 0x324E84;

// The keyboard focus ring, drawn around the focused node only while the
// keyboard moves the focus: width, corner radius and its gap to the node, in units.
constexpr std::uint32_t FOCUS_RING = 0x1A73E8;
constexpr double FOCUS_RING_ALPHA = 1;
constexpr double FOCUS_RING_WIDTH = 4;
constexpr double FOCUS_RING_RADIUS = 12;
constexpr double FOCUS_RING_GAP = 3;

// Font families the app asks for; platform::Fonts serves each from an embedded font.
constexpr const char* HEADLINE_FONT = "Khaki Std One";     // playful: captions, titles, row captions
constexpr const char* BODY_FONT = "Myriad Pro";            // body text and plain labels
constexpr const char* NEUTRAL_FONT = "HelveticaNeueLT Std"; // pickers, footnotes, small print

// The embedded font behind each family, the body text's first (it serves text
// that names no family). The layouts were drawn for narrower faces than the
// open ones; docs/style.md gives the measurements behind each choice.
inline std::vector<platform::FontFace> fontFaces() {
    return {{BODY_FONT, "PT Sans", 100}, {HEADLINE_FONT, "Leckerli One", 88}, {NEUTRAL_FONT, "TeX Gyre Heros", 100}};
}

// Screen chrome.
constexpr const char* BACKGROUND = "BackgroundGeneral";
constexpr const char* HEADER = "BackgroundHeader";
constexpr const char* BUTTERFLY = "Butterfly";
constexpr double HEADER_CAPTION_SIZE = 42;

// Decorations carry this name, so that layout checks can find them.
constexpr const char* DECORATION = "decoration";
// The butterfly sits at the right edge, this far from it, and keeps this much
// room to any text beside or below it.
constexpr double BUTTERFLY_RIGHT = 20;
constexpr double DECORATION_CLEARANCE = 8;

}  // namespace style
