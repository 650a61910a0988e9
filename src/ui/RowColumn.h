#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <memory>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "ui/ColumnIndex.h"
#include "ui/NearSpan.h"

namespace ui {

// The column of a list screen: items stacked downwards with a gap after each,
// labels at the left, everything else centred across the view. Kept items
// exist while the column does; the others (records and their headings) are
// placed and sized by the index alone and exist as nodes only while they are
// near the view (at most two views above or below it, never less than half a
// view), so a list of any length costs per record only its index entry and
// what builds it. Children stay in column order.
class RowColumn : public platform::Node {
public:
    using Builder = std::function<platform::NodePtr()>;
    enum class Place { Left, Centred };
    static constexpr double LEFT_X = 40;

    // Up and Down move the focus between its rows.
    RowColumn();

    // An item built now and kept; its height is read at each layout.
    void add(const platform::NodePtr& item, Place place, double gapAfter);
    // An item built only near the view, with the size it will have or an
    // estimate of its height, which the built item's own height replaces.
    void addLater(double width, double height, Place place, double gapAfter, Builder build);
    // The same for a record's row: `key` (the record's id) keeps the height it
    // was built at across clear(), so that a list read again places the rows
    // built before at their own heights and shows what it showed where it was.
    void addLater(double width, double estimate, Place place, double gapAfter, Builder build, std::int64_t key);
    // A day heading or caption (size 32, font "Khaki Std One") built only near
    // the view; `pointer` off lets presses through to what lies below.
    void addHeading(const std::string& text, std::uint32_t color, double gapAfter, bool pointer = true);
    // Removes every item.
    void clear();

    // Places the items across a view of that width.
    void layout(double viewWidth);
    // Builds the items within one and a half views above and below the view
    // and releases the others, once the view has come within half a view of
    // what is built (NearSpan); `top` is the column's top and `viewHeight` the view's
    // height, in the view's units. Items built with another height than their
    // estimate move what lies below them: returns by how much the items above
    // the view grew (shrank, negative), by which the view is to move down so
    // that what it shows stays where it is.
    [[nodiscard]] double showNear(double top, double viewHeight);

    std::size_t size() const { return _items.size(); }
    // The node of item i while it exists, else null.
    platform::NodePtr built(std::size_t i) const;
    // Whether item i exists only near the view (else it is kept).
    bool builtLater(std::size_t i) const { return static_cast<bool>(_items[i].build); }
    // Where item i stands, built or not.
    double itemTop(std::size_t i) const { return _index.top(i); }
    double itemBottom(std::size_t i) const { return _index.bottom(i); }
    // The bottom of the last item.
    double extent() const { return _index.extent(); }

    const char* className() const override { return "RowColumn"; }

private:
    struct Item {
        Place place;
        double width;         // of an item built later
        Builder build;        // none for a kept item
        platform::NodePtr node;
        std::optional<std::int64_t> key;  // whose measured height is kept
    };
    void place(std::size_t i);
    void show(std::size_t i);
    void release(std::size_t i);
    // Releases what lies outside the span taken and builds what lies within;
    // adds to `grown` the growth of the items built that start above
    // `viewFrom`. Whether any item built had another height than its estimate.
    bool fillSpan(double viewFrom, double& grown);

    std::vector<Item> _items;
    ui::ColumnIndex _index;
    std::set<std::size_t> _shown;  // the items that are children, in column order
    std::vector<std::pair<std::size_t, double>> _measured;  // items built since the last fill, with their heights
    std::unordered_map<std::int64_t, double> _heightByKey;  // of keyed items once built, kept by clear()
    ui::NearSpan _built;  // the span built, in the column's units
    double _viewWidth = 0;
};

}  // namespace ui
