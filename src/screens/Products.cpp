/*
 * Sets up the "Calmora Produkte" screen on its own products background.
 */
#include "screens/Products.h"

Products::Products() : Screen(NAME) {
    setupBackground("BackgroundProducts");
    setupHeader("BackgroundHeader", "Calmora Produkte", true);
    haveBottomNavigation = true;
}
