/*
 * Sets up the scrolling "Calmora entdecken" screen with header and bottom navigation.
 */
#include "screens/ProductsExplore.h"

ProductsExplore::ProductsExplore() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Calmora entdecken", true);
    haveBottomNavigation = true;
    scrollable = true;
}
