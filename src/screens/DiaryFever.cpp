/*
 * Lets the user set a temperature on a graph and hands it to another screen. The incoming value
 * says which screen gets the result and may carry a starting reading. The OK button then navigates
 * to that screen with the graph's reading as text. Layout runs on construction and again on each
 * draw, when the view's size can be taken into account.
 */
#include "screens/DiaryFever.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "App.h"
#include "ScreenManager.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "ui/BitmapButton.h"
#include "ui/FeverGraph.h"
#include "platform/Style.h"

DiaryFever::DiaryFever() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Temperatur", true);
    haveBottomNavigation = true;

    _graph = std::make_shared<FeverGraph>();
    addChild(_graph);
    _button = std::make_shared<ui::BitmapButton>(App::assets().bitmap("ButtonOk"));
    _button->setName("buttonOk");
    _button->addEventListener(platform::pointer::TAP, [this](platform::Event&) { saveTemperature(); });
    addChild(_button);
    layout();
}

DiaryFever::~DiaryFever() = default;

// Reads "edit:38.5" as the edit target with reading 38.5. "new" is looked for first, so it wins if
// both words occur. Either part of the result may stay unset.
DiaryFever::Request DiaryFever::parseValue(const std::string& value) {
    Request r;
    if (value.find("new") != std::string::npos) r.target = NEW_TARGET;
    else if (value.find("edit") != std::string::npos) r.target = EDIT_TARGET;

    const auto colon = value.find(':');
    if (colon == std::string::npos) return r;
    const auto next = value.find(':', colon + 1);
    std::string_view number(value);
    // Takes the text between the first two colons, or up to the end: in "new:38.5:x" the colons
    // are at 3 and 8, which leaves 4 characters.
    number = number.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
    while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
    while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
    double t = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), t);
    // The whole text must be a finite number: "38,5" stops at the comma and gives no reading.
    if (ec == std::errc() && end == number.data() + number.size() && !number.empty() && std::isfinite(t))
        r.reading = t;
    return r;
}

std::string DiaryFever::resultValue(double reading) { return "temperature:" + FeverGraph::text(reading); }

void DiaryFever::setValue(const std::optional<std::string>& value) {
    if (!value) return;
    const Request r = parseValue(*value);
    // Target and reading are applied separately; whichever is absent keeps its earlier setting.
    if (r.target) _screen = *r.target;
    if (r.reading) _graph->setTemp(*r.reading);
}

double DiaryFever::getScreenHeight() const { return _graph->y() + _graph->height(); }

void DiaryFever::saveTemperature() { navigate(_screen, false, resultValue(_graph->temp())); }

void DiaryFever::draw() {
    Screen::draw();
    layout();
}

void DiaryFever::layout() {
    _graph->setPosition(GRAPH_X, GRAPH_Y);
    // The screen does not scroll: on a short display the scale shrinks so
    // that it and the OK button stay above the tab bar.
    double scale = 1;
    // Without a size, or with a frame height of zero to divide by, the scale stays 1.
    if (sized() && _graph->frameHeight() > 0) {
        const double room = viewHeight() - getHeaderHeight() - ScreenManager::BAR_HEIGHT - GRAPH_Y - BOTTOM_MARGIN;
        // Room 300 for a frame of 400 gives 0.75, if MIN_SCALE allows it; spare room never
        // enlarges the graph.
        scale = std::clamp(room / _graph->frameHeight(), MIN_SCALE, 1.0);
    }
    _graph->setScale(scale);
    // Lines up the bottom edges of button and graph.
    _button->setPosition(BUTTON_X, _graph->y() + _graph->height() - _button->height());
}
