#pragma once

class Screen;
class ScreenManager;

namespace list_scroll {

// A list reloaded while it is shown and scrolled keeps its offset as long as
// the new column reaches that far; a shorter column brings its end to the
// view's bottom (or its top to the view's top), where a drag could not.
void keepInRange(Screen& screen, const ScreenManager* manager);

}  // namespace list_scroll
