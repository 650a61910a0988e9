#include "screens/Statement.h"

Statement::Statement() : Screen(NAME) {
    setupBackground("BackgroundGeneral");
    setupHeader("BackgroundHeader", "Pflichtangaben", true);
    haveBottomNavigation = true;
    scrollable = true;
}
