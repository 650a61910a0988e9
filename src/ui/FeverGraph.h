#pragma once
#include <memory>
#include <string>

#include "domain/diary/Reading.h"
#include "platform/Event.h"
#include "platform/Node.h"
#include "platform/Stage.h"

namespace ui {
class Label;

// The thermometer scale of the fever reading: a marker dragged up and down a
// scale from 35.5 °C (bottom edge of `graph`) to 41 °C (its top edge), the
// reading with one decimal, and a warning sign from 39.0 °C on. Built from the
// skin "FeverGraph" with the children `graph`, `arrow`, `warning` and
// `temperature` (the place of the reading's text field).
class FeverGraph : public platform::Node {
public:
    static constexpr double MIN_TEMP = 35.5;
    static constexpr double MAX_TEMP = 41;
    static constexpr double WARNING_TEMP = 39.0;
    static constexpr double START_TEMP = temperature::DEFAULT_READING;

    FeverGraph();
    ~FeverGraph() override;

    // The reading, unrounded. Writing it shows it with one decimal, places the
    // marker and shows or hides the warning.
    temperature::Reading reading() const { return _reading; }
    void setReading(temperature::Reading reading);
    // The reading in °C.
    double temp() const { return _reading.celsius(); }
    // Moves the rounded reading by `steps` tenths of a degree, held on the scale.
    void stepReading(int steps);
    // Reads the marker's position and writes the reading it stands for.
    void updateTemperature();
    bool dragging() const { return _drag.active(); }
    // The skin's size in its own units, whatever the marker's place.
    double frameWidth() const { return _frameWidth; }
    double frameHeight() const { return _frameHeight; }

    const platform::NodePtr& graph() const { return _graph; }
    const platform::NodePtr& arrow() const { return _arrow; }
    const platform::NodePtr& warning() const { return _warning; }
    const std::shared_ptr<ui::Label>& temperatureField() const { return _field; }

    // Marker y for a reading on a scale from `top` (41 °C) down `height` units
    // (35.5 °C), rounded to whole units.
    static double markerY(double t, double top, double height);
    // The reading a marker at `y` stands for, unrounded.
    static double temperatureAt(double y, double top, double height);
    // A marker y held on the scale: top <= y <= top + height.
    static double clampToScale(double y, double top, double height);
    // The reading rounded to one decimal, as shown and handed back.
    static double rounded(double t);
    // "38.5": one decimal, the point as decimal mark, whatever the locale.
    static std::string text(double t);
    // Whether the warning shows: the rounded reading is 39.0 or more.
    static bool warns(double t);

    const char* className() const override { return "FeverGraph"; }

private:
    void startDrag(platform::Event& e);
    void drag(const platform::PointerEvent& e);
    void endDrag();
    void placeField();
    void drawColumn();

    temperature::Reading _reading{START_TEMP};
    double _frameWidth = 0, _frameHeight = 0;
    platform::NodePtr _graph, _arrow, _warning, _column;
    std::shared_ptr<ui::Label> _field;
    platform::Rect _fieldBox;  // where the skin puts the reading
    double _pointerY = 0;
    platform::PressWatch _drag;
};

}  // namespace ui
