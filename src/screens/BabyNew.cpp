/*
 * Sets up a scrolling "Mimbelo" screen with header and bottom navigation.
 */
#include "screens/BabyNew.h"

BabyNew::BabyNew() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Mimbelo", true);
    haveBottomNavigation = true;
    scrollable = true;
}
