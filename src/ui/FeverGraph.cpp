#include "ui/FeverGraph.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "platform/Assets.h"
#include "platform/Focus.h"
#include "platform/Stage.h"
#include "ui/Label.h"
#include "ui/Style.h"

namespace ui {

namespace {
constexpr double FIELD_SIZE = 84;
// The mercury column is narrower than the channel and reaches into the bulb.
constexpr double COLUMN_INSET = 7;
constexpr double COLUMN_OVERLAP = 24;
}  // namespace

FeverGraph::FeverGraph() {
    setName("FeverGraph");
    _frameWidth = App::assets().width("FeverGraph");
    _frameHeight = App::assets().height("FeverGraph");
    App::assets().skinInto(*this, "FeverGraph");
    _graph = childByName("graph");
    _arrow = childByName("arrow");
    _warning = childByName("warning");
    for (const auto& part : {_graph, _arrow, _warning})
        if (!part) App::log("FeverGraph: skin part missing");

    // The mercury rises from the bulb up to the marker, just above the channel.
    _column = std::make_shared<platform::Node>();
    _column->setName("column");
    _column->setMouseEnabled(false);
    addChildAt(_column, _graph ? childIndex(_graph.get()) + 1 : numChildren());

    // The skin marks the reading's place; a text field takes it over.
    _field = std::make_shared<ui::Label>(style::body(FIELD_SIZE).color(style::TEXT_BLUE).bold());
    _field->setName("temperature");
    if (auto place = childByName("temperature")) {
        _fieldBox = {place->x(), place->y(), place->width(), place->height()};
        const int index = childIndex(place.get());
        removeChild(place);
        addChildAt(_field, index);
    } else {
        _fieldBox = {0, 0, 200, 100};
        addChild(_field);
    }
    if (_warning) _warning->setMouseEnabled(false);
    // To assistive technology the thermometer is one wheel: the reading shown, a tenth of a degree a step.
    setAccessRole(platform::AccessRole::Wheel);
    setAccessName("Temperatur");
    setAccessValue([this] { return _field->text(); }, [this](int step) { stepReading(step); });
    // The keyboard reaches it by Tab; Up and Down step it as assistive technology does.
    setFocusable(true);
    setFocusRole(platform::FocusRole::Wheel);
    setActivation([] {});
    setFocusKeys([this](int key, int) {
        if (key != platform::keys::UP && key != platform::keys::DOWN) return false;
        stepReading(key == platform::keys::UP ? 1 : -1);
        return true;
    });

    if (_arrow) {
        // Raw listeners: they are on its own children, which go with it.
        _arrow->setButtonMode(true);
        _arrow->setFocusable(false);  // the keys turn the whole thermometer
        _arrow->addEventListener(platform::pointer::DOWN, [this](platform::Event& e) { startDrag(e); });
    }
    setReading(temperature::Reading(START_TEMP));
}

// The drag's callback holds `this`, so the watch is cancelled before the members go.
FeverGraph::~FeverGraph() { endDrag(); }

void FeverGraph::stepReading(int steps) {
    const double t = std::clamp(rounded(temp()) + steps * 0.1, MIN_TEMP, MAX_TEMP);
    setReading(temperature::Reading(rounded(t)));
}

double FeverGraph::markerY(double t, double top, double height) {
    // On a scale with top 100 and height 550, 38.5 gives (1 - 3 / 5.5) * 550 + 100 = 350. Higher
    // readings have a smaller y.
    return std::round((1 - (t - MIN_TEMP) / (MAX_TEMP - MIN_TEMP)) * height + top);
}

double FeverGraph::temperatureAt(double y, double top, double height) {
    // The inverse of markerY before its rounding: y 350 on that scale gives 38.5 again. The height
    // must not be zero.
    return (1 - (y - top) / height) * (MAX_TEMP - MIN_TEMP) + MIN_TEMP;
}

double FeverGraph::clampToScale(double y, double top, double height) { return std::clamp(y, top, top + height); }

double FeverGraph::rounded(double t) { return std::round(t * 10) / 10; }

std::string FeverGraph::text(double t) { return temperature::Reading(t).shown(); }

// Judged on the rounded value to agree with the number shown: 38.96 counts as 39.0 and warns,
// 38.94 counts as 38.9 and does not.
bool FeverGraph::warns(double t) { return rounded(t) >= WARNING_TEMP; }

void FeverGraph::setReading(temperature::Reading reading) {
    _reading = reading;
    const double t = reading.celsius();
    _field->setText(reading.shown());
    _field->setColor(warns(t) ? style::BRAND_RED : style::TEXT_BLUE);
    placeField();
    if (_graph && _arrow) _arrow->setY(markerY(t, _graph->y(), _graph->height()));
    if (_warning) _warning->setVisible(warns(t));
    drawColumn();
}

void FeverGraph::updateTemperature() {
    if (!_graph || !_arrow) return;
    setReading(temperature::Reading(temperatureAt(_arrow->y(), _graph->y(), _graph->height())));
}

void FeverGraph::placeField() {
    _field->setX(std::round(_fieldBox.x + (_fieldBox.w - _field->width()) / 2));
    _field->setY(std::round(_fieldBox.y + (_fieldBox.h - _field->height()) / 2));
}

void FeverGraph::drawColumn() {
    auto& g = _column->graphics();
    g.clear();
    if (!_graph || !_arrow) return;
    const double left = _graph->x() + COLUMN_INSET, width = _graph->width() - 2 * COLUMN_INSET;
    const double bottom = _graph->y() + _graph->height() + COLUMN_OVERLAP;
    const double top = std::min(_arrow->y(), bottom);
    // Lit from the left: a light edge, the brand red, a deeper right side.
    const auto body = platform::Fill::linear({left, 0}, {left + width, 0},
                                             {{0, style::RED_LIGHT, 1}, {0.45, style::BRAND_RED, 1}, {1, style::RED_DEEP, 1}});
    g.fillRoundRect({left, top, width, bottom - top}, width / 2, body);
    g.fillRoundRect({left + width * 0.2, top + 4, width * 0.22, std::max(0.0, bottom - top - 8)}, width * 0.11,
                    platform::Fill::solid(style::WHITE, 0.3));
}

void FeverGraph::startDrag(platform::Event& e) {
    // The press belongs to the marker: the screen must not start scrolling.
    e.stopPropagation();
    _pointerY = static_cast<const platform::PointerEvent&>(e).localPoint(*this).y;
    // The release needs no callback, as each move has already written the reading.
    _drag.begin(*root(), [this](const platform::PointerEvent& ev) { drag(ev); }, {});
}

void FeverGraph::drag(const platform::PointerEvent& e) {
    if (!_graph || !_arrow) return;
    const double y = e.localPoint(*this).y;
    // Moves by the pointer's step instead of jumping to it, so the marker keeps its distance from
    // the finger that grabbed it off centre.
    const double moved = _arrow->y() + (y - _pointerY);
    _pointerY = y;
    _arrow->setY(clampToScale(moved, _graph->y(), _graph->height()));
    updateTemperature();
}

void FeverGraph::endDrag() { _drag.cancel(); }

}  // namespace ui
