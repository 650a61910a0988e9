#include "screens/LexiconDetail.h"

LexiconDetail::LexiconDetail() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Gesundheitsratgeber", true);
    haveBottomNavigation = true;
    scrollable = true;
}
