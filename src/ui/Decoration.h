#pragma once
#include <memory>
#include <vector>

namespace platform {
class Node;
class TextField;
}

namespace ui {
class BitmapSprite;

// The butterfly at the top right of menu screens. It is named as a
// decoration and takes no presses.
std::shared_ptr<BitmapSprite> butterfly();

// Puts it at the top right of a screen `width` wide.
void placeButterfly(platform::Node& butterfly, double width);

// Where a row drawn in front of the butterfly may begin, so that the
// butterfly peeks out from behind it instead of being cut.
double belowButterfly(const platform::Node& butterfly);

// Where a text beside the butterfly must end.
double besideButterfly(const platform::Node& butterfly);

// Makes the butterfly smaller (keeping its top right corner, down to
// MIN_SCALE) so that it ends above the first line of `text` that reaches under
// it; a text it still touches is then set smaller. Both must be placed.
void keepClear(platform::Node& butterfly, platform::TextField& text);

// The width of each of a text's paragraphs set on one line.
std::vector<double> paragraphWidths(const platform::TextField& text);
constexpr double MIN_SCALE = 0.6;

}  // namespace ui
