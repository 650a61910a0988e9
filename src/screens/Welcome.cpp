#include "screens/Welcome.h"

Welcome::Welcome() : Screen(NAME) {
    setupBackground("BackgroundWelcome", true);
}
