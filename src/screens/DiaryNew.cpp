/*
 * Sets up a scrolling screen with the "Gesundheitstagebuch" header and bottom navigation.
 */
#include "screens/DiaryNew.h"

DiaryNew::DiaryNew() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Gesundheitstagebuch", true);
    haveBottomNavigation = true;
    scrollable = true;
}
