#include "screens/base/ListScroll.h"

#include <algorithm>

#include "screens/base/Screen.h"
#include "screens/base/ScreenManager.h"

namespace list_scroll {

void keepInRange(Screen& screen, const ScreenManager* manager) {
    if (!manager || manager->currentScreen().get() != &screen) return;
    const double top = manager->topLimit(), bottom = std::min(top, manager->bottomLimit());
    if (screen.y() < bottom) screen.setY(bottom);
}

}  // namespace list_scroll
