#pragma once
#include <cstddef>
#include <vector>

#include "platform/Geometry.h"

namespace platform {

// Reading order of boxes on the display: lines from top to bottom, each line
// from left to right. A box joins the line begun by the topmost box not yet
// placed when its vertical centre lies above that box's bottom. Boxes at the
// same place keep their given order. Returns the indices of `boxes`.
std::vector<std::size_t> readingOrder(const std::vector<Rect>& boxes);

}  // namespace platform
