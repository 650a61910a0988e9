#include "screens/BabyDataEdit.h"

BabyDataEdit::BabyDataEdit() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Mimbelo", true);
    haveBottomNavigation = true;
    scrollable = true;
}
