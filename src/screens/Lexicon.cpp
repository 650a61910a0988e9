/*
 * Sets up the scrolling "Gesundheitsratgeber" screen with its bottom navigation.
 */
#include "screens/Lexicon.h"

Lexicon::Lexicon() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Gesundheitsratgeber", true);
    haveBottomNavigation = true;
    scrollable = true;
}
