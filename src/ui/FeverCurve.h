#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "domain/diary/FeverReadings.h"
#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/Stage.h"
#include "ui/Style.h"
#include "ui/CurveLayout.h"
#include "ui/Label.h"
#include "ui/NearSpan.h"

namespace ui {

// The fever curve, drawn in its own landscape frame: one dot per reading on a
// fixed scale (41 °C at y 103, 35.5 °C at y 574), the readings left to right
// under day headings, each with its time, dots of the same or consecutive days
// joined by lines. The drawing is seen through the window `msk` and dragged
// sideways on `hit`. Built from the skin "FeverCurve" with the children
// `buttonBack`, `hit`, `msk`, `graph` and `bg`. Every item is placed from the
// readings alone (CurveLayout); only those within about one and a half
// windows either side of the window exist as nodes in `graph`, built and
// released a window at a time as the drawing is dragged (NearSpan), so that
// the curve costs per reading only its place in the layout.
class FeverCurve : public platform::Node {
public:
    static constexpr double MIN_TEMP = 35.5;
    static constexpr double MAX_TEMP = 41;
    static constexpr double MIN_Y = 103;
    static constexpr double DELTA_Y = 471;
    static constexpr double LINE_WIDTH = ui::CurveLayout::LINE_WIDTH;
    static constexpr std::uint32_t LABEL_COLOR = style::TEXT_BLUE;
    // How far the drawing's right end may come inside the window's right edge.
    static constexpr double END_MARGIN = 50;

    FeverCurve();
    ~FeverCurve() override;

    // Replaces the whole drawing with the readings, in the given order: each
    // under the heading of its record date's day, with its time part as stored.
    // It opens scrolled to its end, where the newest readings stand.
    void setData(const std::vector<temperature::Measurement>& readings);

    // The sideways drag on `hit`.
    void startScroll(platform::Event& e);
    void scrolling(const platform::PointerEvent& e);
    // Moves the drawing by `dx` along the curve's x axis, held in bounds.
    void performScroll(double dx);
    void endScroll();
    bool isScrolling() const { return _scroll.active(); }
    // A wheel over the curve: along the curve's x axis as a drag of the same
    // distance; a horizontal wheel (or Shift+wheel) moves it sideways on its
    // own axis however the curve is turned.
    void wheelScroll(platform::Event& e);

    // The drawing's node: the items built, in the whole drawing's order.
    const platform::NodePtr& graph() const { return _graph; }
    const platform::NodePtr& buttonBack() const { return _buttonBack; }
    const platform::NodePtr& hit() const { return _hit; }
    const platform::NodePtr& holder() const { return _holder; }
    // The window through which the drawing is seen, in the curve's frame.
    const platform::Rect& window() const { return _window; }
    // The skin's size in the curve's own frame.
    double frameWidth() const { return _frameWidth; }
    double frameHeight() const { return _frameHeight; }
    // The drawing's right end, measured from the graph's origin.
    double drawingWidth() const { return _drawingWidth; }
    // Where every item stands, built or not, in the graph's units.
    const ui::CurveLayout& layout() const { return _layout; }
    // The stretch of the drawing whose items are built, in the graph's units.
    const ui::NearSpan& built() const { return _built; }

    // The layout.
    // The y of a dot's centre for a reading.
    static double dotCentreY(double reading);
    // Whether a reading's dot is joined to the previous one: the previous
    // calendar day is the same as this one's or the day before it.
    static bool joined(const RecordDate& previous, const RecordDate& date);
    // The x range within which the graph may be dragged.
    struct ScrollRange {
        double min, max;
    };
    static ScrollRange scrollRange(double windowX, double windowWidth, double drawingWidth);
    static double clampScroll(double x, double windowX, double windowWidth, double drawingWidth);

    const char* className() const override { return "FeverCurve"; }

private:
    // Built items by their index in the layout, the indices rising.
    using Built = std::vector<std::pair<std::size_t, platform::NodePtr>>;

    void clear();
    ui::CurveLayout::Measures measures();
    // Builds the items near the window and releases the others, once the
    // window has come near the end of what is built.
    void showNear();
    platform::NodePtr itemNode(const ui::CurveLayout::Item& item) const;
    platform::NodePtr lineNode(const ui::CurveLayout::Line& line) const;
    void pressButtonBack(platform::Event& e);

    platform::NodePtr _bg, _msk, _graph, _hit, _buttonBack, _holder, _windowMask;
    platform::Rect _window;
    double _frameWidth = 0, _frameHeight = 0;
    double _drawingWidth = 0;
    double _pointerX = 0;
    platform::PressWatch _scroll, _backPress;
    ui::LabelMeasure _dayLabels, _timeLabels;
    ui::CurveLayout _layout;
    ui::NearSpan _built;
    Built _items, _lines;
    // Spans the whole drawing and paints nothing (it is fully transparent), so
    // that the graph's cached layer keeps its extent, and with it its tiles,
    // whichever items are built.
    platform::NodePtr _extent;
};

}  // namespace ui
