/*
 * Sets up a scrolling screen titled "Meilensteine" with the bottom navigation.
 */
#include "screens/BabyInfo.h"

BabyInfo::BabyInfo() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Meilensteine", true);
    haveBottomNavigation = true;
    scrollable = true;
}
