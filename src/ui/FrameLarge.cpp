/*
 * Sets up the shared photo frame with the large skin and square.
 */
#include "ui/FrameLarge.h"

namespace ui {

FrameLarge::FrameLarge() : PhotoFrame("FrameLarge", PHOTO_WIDTH) {}

}  // namespace ui
