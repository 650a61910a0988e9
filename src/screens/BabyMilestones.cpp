/*
 * Sets up a scrolling screen titled "Mimbelo" with the bottom navigation.
 */
#include "screens/BabyMilestones.h"

BabyMilestones::BabyMilestones() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Mimbelo", true);
    haveBottomNavigation = true;
    scrollable = true;
}
