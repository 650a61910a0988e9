#pragma once

class Screen;
class ScreenManager;
namespace ui {
class RowColumn;
}

namespace list_scroll {

// A list reloaded while it is shown and scrolled keeps its offset as long as
// the new column reaches that far; a shorter column brings its end to the
// view's bottom (or its top to the view's top), where a drag could not.
void keepInRange(Screen& screen, const ScreenManager* manager);

// Builds the column's items near the view of its screen and releases those far
// from it. Where items above the view came out taller or shorter than their
// estimate, the screen moves by as much (and a finger holding it with it), so
// that the view goes on showing the same rows.
void follow(Screen& screen, ScreenManager* manager, ui::RowColumn& column);

}  // namespace list_scroll
