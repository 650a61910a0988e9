#include "screens/ProductsExploreDetail.h"

ProductsExploreDetail::ProductsExploreDetail() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Calmora entdecken", true);
    haveBottomNavigation = true;
    scrollable = true;
}
