/*
 * Sets up the "Tagesplaner" screen with header and bottom navigation.
 */
#include "screens/Planner.h"

Planner::Planner() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Tagesplaner", true);
    haveBottomNavigation = true;
}
