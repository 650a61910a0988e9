#include "screens/LexiconEars.h"

LexiconEars::LexiconEars() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Gesundheitsratgeber", true);
    haveBottomNavigation = true;
    scrollable = true;
}
