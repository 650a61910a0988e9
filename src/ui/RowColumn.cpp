#include "ui/RowColumn.h"

#include <iterator>

#include "ui/Style.h"
#include "ui/Label.h"
#include "ui/ListKeys.h"

namespace ui {

namespace {

constexpr double HEADING_SIZE = 32;
constexpr std::size_t MAX_KEPT_HEIGHTS = 100000;

std::shared_ptr<ui::Label> heading(const std::string& text, std::uint32_t color) {
    auto label = std::make_shared<ui::Label>(style::headline(HEADING_SIZE).color(color));
    label->setText(text);
    return label;
}

// A heading is one line, as high whatever it says: measured once, and each
// heading built stands at its own height.
double headingHeight() {
    static const double height = ui::LabelMeasure(HEADING_SIZE, style::HEADLINE_FONT)("Heute").height;
    return height;
}

}  // namespace

RowColumn::RowColumn() { setFocusKeys(listArrowKeys(*this)); }

void RowColumn::add(const platform::NodePtr& item, Place place, double gapAfter) {
    _items.push_back({place, 0, nullptr, item});
    _index.push(item->height(), gapAfter);
    show(_items.size() - 1);
}

void RowColumn::addLater(double width, double height, Place place, double gapAfter, Builder build) {
    _items.push_back({place, width, std::move(build), nullptr});
    _index.push(height, gapAfter);
}

void RowColumn::addLater(double width, double estimate, Place place, double gapAfter, Builder build,
                         std::int64_t key) {
    const auto known = _heightByKey.find(key);
    addLater(width, known == _heightByKey.end() ? estimate : known->second, place, gapAfter, std::move(build));
    _items.back().key = key;
}

void RowColumn::addHeading(const std::string& text, std::uint32_t color, double gapAfter, bool pointer) {
    addLater(0, headingHeight(), Place::Left, gapAfter, [text, color, pointer] {
        auto label = heading(text, color);
        label->setMouseEnabled(pointer);
        return label;
    });
}

void RowColumn::clear() {
    removeChildren();
    _items = std::vector<Item>();  // with its memory: clear(), or `= {}`, would keep the capacity
    _index.clear();
    _shown.clear();
    _built.reset();
}

platform::NodePtr RowColumn::built(std::size_t i) const { return i < _items.size() ? _items[i].node : nullptr; }

void RowColumn::layout(double viewWidth) {
    _viewWidth = viewWidth;
    _built.reset();  // places may have moved: the next showNear builds afresh
    for (std::size_t i = 0; i < _items.size(); ++i)
        if (!_items[i].build) _index.setHeight(i, _items[i].node->height());
    for (const std::size_t i : _shown) place(i);
}

void RowColumn::place(std::size_t i) {
    const Item& item = _items[i];
    const double w = item.build ? item.width : item.node->width();
    item.node->setPosition(item.place == Place::Left ? LEFT_X : (_viewWidth - w) / 2, _index.top(i));
}

void RowColumn::show(std::size_t i) {
    Item& item = _items[i];
    if (!item.node) {
        item.node = item.build();
        const double height = item.node->height();
        if (height != _index.height(i)) _measured.emplace_back(i, height);
        if (item.key) {
            // A bound on what a parent scrolling through years of entries leaves here.
            if (_heightByKey.size() >= MAX_KEPT_HEIGHTS) _heightByKey.clear();
            _heightByKey[*item.key] = height;
        }
    }
    const auto [at, fresh] = _shown.insert(i);
    if (!fresh) return;
    place(i);
    addChildAt(item.node, static_cast<int>(std::distance(_shown.begin(), at)));
}

void RowColumn::release(std::size_t i) {
    Item& item = _items[i];
    removeChild(item.node);
    item.node = nullptr;
    _shown.erase(i);
}

double RowColumn::showNear(double top, double viewHeight) {
    // The view spans [-top, -top + viewHeight] in the column's units.
    // Built and released in one step per view scrolled, not one by one: each step
    // costs the content layer the tiles it reaches, and a little walking.
    if (!_built.follow(-top, viewHeight)) return 0;
    double grown = 0;
    // Measured items move those below them, which may leave or enter the span:
    // filled again until every item in it stands at its own height.
    for (int pass = 0; pass < 8 && fillSpan(-top + grown, grown); ++pass) {
    }
    return grown;
}

bool RowColumn::fillSpan(double viewFrom, double& grown) {
    for (auto it = _shown.begin(); it != _shown.end();) {
        const std::size_t i = *it++;
        if (_items[i].build && (_index.bottom(i) < _built.from() || _index.top(i) > _built.to())) release(i);
    }
    const auto [first, last] = _index.within(_built.from(), _built.to());
    for (std::size_t i = first; i < last; ++i) show(i);
    if (_measured.empty()) return false;
    std::size_t from = _measured.front().first;
    for (const auto& [i, height] : _measured) {
        if (_index.top(i) < viewFrom) grown += height - _index.height(i);
        _index.setHeightOnly(i, height);
        from = std::min(from, i);
    }
    _measured.clear();
    _index.restackFrom(from + 1);
    for (const std::size_t i : _shown)
        if (i > from) place(i);
    return true;
}

}  // namespace ui
