#pragma once
#include <memory>
#include <vector>

#include "platform/Node.h"
#include "ui/ListItem.h"

namespace ui {

// Rows stacked into one block: a single row alone, otherwise a top row, middle
// rows and a bottom row. Row events bubble through the list to its owner.
class List : public platform::Node {
public:
    // Up and Down move the focus between its rows.
    List();
    // Places the row below the others and restyles every row.
    void addItem(const std::shared_ptr<ListItem>& row);
    void clear();

    int count() const { return numChildren(); }
    std::shared_ptr<ListItem> itemAt(int index) const;

    const char* className() const override { return "List"; }

private:
    void restyle();
};

}  // namespace ui
