#pragma once
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/PageEngine.h"

namespace platform {
class Assets;
}

namespace ui {

// Column widths of a table: at least each column's longest word, then the
// remaining width shared by what each column's longest cell still needs.
std::vector<double> distributeColumns(const std::vector<double>& natural, const std::vector<double>& least,
                                      double total);

// A parsed content page as nodes in the app's look: 640 units wide, cached as
// one bitmap, with its named pictures and buttons tappable.
platform::NodePtr buildPage(const std::string& name, const std::vector<platform::PageBlock>& blocks,
                            platform::Assets& assets);

}  // namespace ui
