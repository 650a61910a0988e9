#include "screens/PlannerList.h"

PlannerList::PlannerList() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Tagesplaner", true);
    haveBottomNavigation = true;
    scrollable = true;
}
