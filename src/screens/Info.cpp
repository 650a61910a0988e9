#include "screens/Info.h"

Info::Info() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Info", true);
    haveBottomNavigation = true;
}
