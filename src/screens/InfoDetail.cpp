#include "screens/InfoDetail.h"

InfoDetail::InfoDetail() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Info", true);
    haveBottomNavigation = true;
    scrollable = true;
}
