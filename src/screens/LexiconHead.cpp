#include "screens/LexiconHead.h"

LexiconHead::LexiconHead() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Gesundheitsratgeber", true);
    haveBottomNavigation = true;
    scrollable = true;
}
