/*
 * Corrects a screen's offset after its rows changed, either holding it to the manager's bottom
 * limit or shifting it by the height its column gained.
 */
#include "screens/base/ListScroll.h"

#include <algorithm>

#include "screens/base/Screen.h"
#include "screens/base/ScreenManager.h"
#include "ui/RowColumn.h"

namespace list_scroll {

void keepInRange(Screen& screen, const ScreenManager* manager) {
    if (!manager || manager->currentScreen().get() != &screen) return;
    // Content shorter than the view puts the bottom limit below the top one; min then lets the top
    // win.
    const double top = manager->topLimit(), bottom = std::min(top, manager->bottomLimit());
    if (screen.y() < bottom) screen.setY(bottom);
}

void follow(Screen& screen, ScreenManager* manager, ui::RowColumn& column) {
    const double grown = column.showNear(screen.y() + column.y(), screen.viewHeight());
    if (grown == 0) return;
    if (manager && manager->currentScreen().get() == &screen) manager->contentMoved(grown);
    screen.setY(screen.y() - grown);
}

}  // namespace list_scroll
