#include "screens/ProductsProductsDetail.h"

ProductsProductsDetail::ProductsProductsDetail() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Calmora Produkte", true);
    haveBottomNavigation = true;
    scrollable = true;
}
