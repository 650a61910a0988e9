/*
 * Sets up the scrolling "Gesundheitstagebuch" screen with its bottom navigation.
 */
#include "screens/Diary.h"

Diary::Diary() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Gesundheitstagebuch", true);
    haveBottomNavigation = true;
    scrollable = true;
}
