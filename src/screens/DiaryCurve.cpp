/*
 * Sets only a background, with no header, navigation or scrolling.
 */
#include "screens/DiaryCurve.h"

DiaryCurve::DiaryCurve() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
}
