/*
 * Configures a scrollable screen with background, header and bottom navigation.
 */
#include "screens/Baby.h"

Baby::Baby() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Mimbelo", true);
    haveBottomNavigation = true;
    scrollable = true;
}
