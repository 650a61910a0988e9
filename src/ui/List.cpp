/*
 * Stacks rows by the background's height and derives each row's style from its place and the row
 * count. Adding a row restyles the whole list, since the former bottom row turns into a middle
 * one.
 */
#include "ui/List.h"

#include "app/App.h"
#include "platform/Assets.h"
#include "ui/ListKeys.h"

namespace ui {

List::List() {
    setFocusKeys(listArrowKeys(*this));
    setAccessRole(platform::AccessRole::List);
}

void List::addItem(const std::shared_ptr<ListItem>& row) {
    // Rows are stacked at the single row's height; the four backgrounds are equally high.
    const double rowHeight = App::assets().bitmap("ListButtonSingle")->height();
    // The count is taken before the row is added, so the first lands at 0 and the third at twice
    // the height.
    row->setPosition(0, numChildren() * rowHeight);
    addChild(row);
    restyle();
}

void List::clear() { removeChildren(); }

std::shared_ptr<ListItem> List::itemAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return std::dynamic_pointer_cast<ListItem>(childAt(index));
}

void List::restyle() {
    const int n = numChildren();
    for (int i = 0; i < n; ++i) {
        auto row = itemAt(i);
        if (!row) continue;
        if (n == 1) row->setType(ListItem::SINGLE);
        else if (i == 0) row->setType(ListItem::TOP);
        else if (i == n - 1) row->setType(ListItem::BOTTOM);
        else row->setType(ListItem::MIDDLE);
    }
}

}  // namespace ui
