#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/Stage.h"
#include "ui/ScrollSelectorEntry.h"

namespace platform {
class Ticker;
}

namespace ui {

class ScrollSelectorItem;

// The column arithmetic of the scroll selector, free of display nodes.
namespace scrollselector {

constexpr double SCROLL_X = 29;
constexpr double SCROLL_Y = 19;
constexpr double SCROLL_W = 586;
constexpr double SCROLL_H = 392;
constexpr double ITEM_HEIGHT = 78.4;

// Entry views for a sheet of this height: one below the other while the next
// view's top lies above height + ITEM_HEIGHT and entries remain.
int viewCount(double height, int entries);
// Entries that fit the sheet whole.
int maxItems(double height);

// The entry column: its top and the index of the entry its first view shows.
struct Column {
    double y = SCROLL_Y;
    int offset = 0;
};

// Moves the column by a step, recycles views and clamps it to the list's ends.
// `shift` hears each recycling in order: +1 when the first view moves to the
// end, -1 when the last view moves to the front.
Column applyStep(Column column, double step, int views, int entries, int maxItems,
                 const std::function<void(int)>& shift = {});

// One frame of coasting: the step decays by 0.9 and is applied; with a
// magnitude below 1 it is the last one.
struct CoastTick {
    double applied;  // the step applied in this frame
    double next;     // the step for the next frame (0 when done)
    bool done;
};
CoastTick coastTick(double step);

}  // namespace scrollselector

// A choice from a list of texts: a sheet at the bottom of the viewport over a
// dimmed screen, five entries visible, scrolling under the finger and coasting
// after the release. At most seven entry views exist; they are recycled as
// they scroll out of sight. A tap on an entry raises EVENT_SELECTED (read
// `value`), a press on the dimmed area EVENT_CANCEL. The owner removes it.
class ScrollSelector : public platform::Node {
public:
    static constexpr const char* EVENT_SELECTED = "event_ss_selected";
    static constexpr const char* EVENT_CANCEL = "event_ss_cancel";
    static constexpr double SCROLL_X = scrollselector::SCROLL_X;
    static constexpr double SCROLL_Y = scrollselector::SCROLL_Y;
    static constexpr double SCROLL_W = scrollselector::SCROLL_W;
    static constexpr double SCROLL_H = scrollselector::SCROLL_H;
    static constexpr double ITEM_HEIGHT = scrollselector::ITEM_HEIGHT;
    static constexpr double SHEET_HEIGHT = 432;

    ScrollSelector(double width, double height);
    ~ScrollSelector() override;

    void addEntry(ScrollSelectorEntryPtr entry);
    // Preselects one of the added entries; set it before start().
    void setSelectedEntry(ScrollSelectorEntryPtr entry) { _selectedEntry = std::move(entry); }
    const ScrollSelectorEntryPtr& selectedEntry() const { return _selectedEntry; }
    const std::vector<ScrollSelectorEntryPtr>& entries() const { return _entries; }
    // Builds the views for the first entries; the selector must be on display.
    void start();
    // The chosen entry's value, or the empty text.
    std::string value() const { return _selectedEntry ? _selectedEntry->value : std::string(); }

    // The backdrop beneath the content: the dimmed area of the given height
    // above the sheet and the sheet picture, repeated over the sheet.
    void setBackdrop(double dimmedHeight, platform::BitmapPtr sheet);
    // Says above the sheet what is chosen, beside a cancel button (EVENT_CANCEL).
    void setTitle(const std::string& title);
    // Whether entries lie below the visible ones (a fade and an arrow say so).
    bool moreBelow() const;

    double sheetWidth() const { return _width; }
    double sheetHeight() const { return _height; }
    const platform::Node& column() const { return *_column; }
    int offset() const { return _state.offset; }
    const std::vector<std::shared_ptr<ScrollSelectorItem>>& views() const { return _views; }
    double step() const { return _dy; }
    bool coasting() const { return _coastTick.active(); }
    const char* className() const override { return "ScrollSelector"; }

private:
    void onPress(platform::Event& e);
    void onWheel(platform::Event& e);
    bool stepFocus(int key);
    void applyStep(double step);
    void shiftViews(int direction, int offset);
    void placeViews();
    void coast();
    void stopCoasting();
    void viewSelected(ScrollSelectorItem& view);

    double _width, _height;
    int _maxItems;
    std::vector<ScrollSelectorEntryPtr> _entries;
    ScrollSelectorEntryPtr _selectedEntry;
    std::shared_ptr<platform::Node> _clip;    // shows only the visible area
    std::shared_ptr<platform::Node> _column;  // the entry views, one below the other
    std::vector<std::shared_ptr<ScrollSelectorItem>> _views;
    std::shared_ptr<platform::Node> _more;    // the hint of entries below
    scrollselector::Column _state;
    double _dy = 0;
    double _lastY = 0;

    platform::Ticker& _ticker;
    platform::Node* _root = nullptr;
    platform::PressWatch _watch;
    platform::Subscription _coastTick;
};

}  // namespace ui
