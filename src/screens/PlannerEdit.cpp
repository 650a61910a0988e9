#include "screens/PlannerEdit.h"

PlannerEdit::PlannerEdit() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Tagesplaner", true);
    haveBottomNavigation = true;
    scrollable = true;
}
