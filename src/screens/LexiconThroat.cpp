#include "screens/LexiconThroat.h"

LexiconThroat::LexiconThroat() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Gesundheitsratgeber", true);
    haveBottomNavigation = true;
    scrollable = true;
}
