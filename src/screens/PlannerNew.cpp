/*
 * Sets up a scrolling screen with the "Tagesplaner" header and bottom navigation.
 */
#include "screens/PlannerNew.h"

PlannerNew::PlannerNew() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Tagesplaner", true);
    haveBottomNavigation = true;
    scrollable = true;
}
