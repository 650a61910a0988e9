#include "screens/BabyEdit.h"

BabyEdit::BabyEdit() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Mimbelo", true);
    haveBottomNavigation = true;
    scrollable = true;
}
