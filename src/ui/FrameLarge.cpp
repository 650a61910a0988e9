/*
 * Gives the shared photo frame its large skin and square.
 */
#include "ui/FrameLarge.h"

FrameLarge::FrameLarge() : PhotoFrame("FrameLarge", PHOTO_WIDTH) {}
