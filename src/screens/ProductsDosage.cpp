/*
 * Sets up the scrolling "Calmora Dosierungen" screen with header and bottom navigation.
 */
#include "screens/ProductsDosage.h"

ProductsDosage::ProductsDosage() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Calmora Dosierungen", true);
    haveBottomNavigation = true;
    scrollable = true;
}
