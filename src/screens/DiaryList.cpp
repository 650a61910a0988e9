/*
 * Sets up the scrolling "Alle Einträge" screen with bottom navigation.
 */
#include "screens/DiaryList.h"

DiaryList::DiaryList() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Alle Einträge", true);
    haveBottomNavigation = true;
    scrollable = true;
}
