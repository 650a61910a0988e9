/*
 * Sets up a scrolling screen titled "Calmora Produkte" on the general background.
 */
#include "screens/ProductsProducts.h"

ProductsProducts::ProductsProducts() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Calmora Produkte", true);
    haveBottomNavigation = true;
    scrollable = true;
}
