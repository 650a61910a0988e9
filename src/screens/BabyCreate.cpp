/*
 * Gives this screen its background, header, bottom navigation and scrolling.
 */
#include "screens/BabyCreate.h"

BabyCreate::BabyCreate() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Mimbelo", true);
    haveBottomNavigation = true;
    scrollable = true;
}
