/*
 * Sets up the scrolling "Melodien & Geräusche" screen with its bottom navigation.
 */
#include "screens/Melodies.h"

Melodies::Melodies() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Melodien & Geräusche", true);
    haveBottomNavigation = true;
    scrollable = true;
}
