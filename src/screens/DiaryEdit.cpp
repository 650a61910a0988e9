/*
 * Sets up a scrolling screen under the "Gesundheitstagebuch" header, with bottom navigation.
 */
#include "screens/DiaryEdit.h"

DiaryEdit::DiaryEdit() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Gesundheitstagebuch", true);
    haveBottomNavigation = true;
    scrollable = true;
}
