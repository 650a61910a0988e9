#pragma once
#include <map>
#include <string>

namespace ui {

// What the pictures that carry meaning show, by asset name, in a few German
// words for assistive technology (the caption of a picture's button, a row's
// sign, a product's pack). Pictures not named here are decoration.
const std::map<std::string, std::string>& pictureDescriptions();

}  // namespace ui
