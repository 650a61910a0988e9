#include "screens/BabyDetail.h"

BabyDetail::BabyDetail() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Meilensteine", true);
    haveBottomNavigation = true;
    scrollable = true;
}
