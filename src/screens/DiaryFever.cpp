#include "screens/DiaryFever.h"

DiaryFever::DiaryFever() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Temperatur", true);
    haveBottomNavigation = true;
}
