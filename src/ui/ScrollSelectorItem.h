#pragma once
#include <QTransform>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/Stage.h"
#include "ui/ScrollSelectorEntry.h"
#include "ui/Style.h"

namespace ui {
class BitmapSprite;
class Label;

// One entry view of the scroll selector: a caption and a check mark over a
// transparent hit area. A press marks it at once; moving more than 10 units
// unmarks it; a release while still marked raises EVENT_SELECTED.
class ScrollSelectorItem : public platform::Node {
public:
    static constexpr const char* EVENT_SELECTED = "event_selected";
    static constexpr double WIDTH = 586;
    static constexpr double HEIGHT = 78.4;
    static constexpr double CAPTION_X = 100, CAPTION_Y = 14;
    static constexpr double CHECK_X = 50, CHECK_Y = 32;
    static constexpr double CAPTION_SIZE = 46, CAPTION_SIZE_SMALL = 26;
    static constexpr std::uint32_t COLOR = style::BLACK, COLOR_MARKED = style::PICKER_MARKED;
    static constexpr double MAX_DISTANCE = 10;

    ScrollSelectorItem(double width = WIDTH, double height = HEIGHT);
    ~ScrollSelectorItem() override;

    // Shows an entry; one that needs two lines is set smaller.
    void setEntry(ScrollSelectorEntryPtr entry, bool marked);
    // The size of one-line captions, for every entry this view shows.
    void setCaptionSize(double size);
    // The largest size up to CAPTION_SIZE at which each caption that fits one
    // line at a legible size keeps RIGHT_MARGIN to the view's right edge.
    static double fittingSize(const std::vector<std::string>& captions, double width = WIDTH);
    static constexpr double RIGHT_MARGIN = 20, LEAST_ONE_LINE_SIZE = 34;
    const ScrollSelectorEntryPtr& entry() const { return _entry; }
    bool marked() const { return _marked; }
    void setMarked(bool marked);

    const ui::Label& caption() const { return *_caption; }
    const ui::BitmapSprite& check() const { return *_check; }
    const char* className() const override { return "ScrollSelectorItem"; }

private:
    void onPress(platform::Event& e);
    bool movedAway(const platform::Event& e) const;

    ScrollSelectorEntryPtr _entry;
    bool _marked = false;
    double _captionSize = CAPTION_SIZE;
    double _viewHeight;
    std::shared_ptr<ui::Label> _caption;
    std::shared_ptr<ui::BitmapSprite> _check;

    platform::Point _pressPoint;       // in the view's units at the press
    QTransform _pressStageToLocal;     // stage -> view units, frozen at the press
    platform::PressWatch _watch;  // while pressed
};

}  // namespace ui
