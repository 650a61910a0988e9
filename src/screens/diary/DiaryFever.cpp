/*
 * Lets the user pick a temperature on a scale and returns it to the form that asked. setValue()
 * takes the return target and a starting reading from the hand-over value, and the OK button sends
 * the graph's current reading to that target. layout() runs once on construction and again on each
 * draw.
 */
#include "screens/diary/DiaryFever.h"

#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "screens/base/ScreenManager.h"
#include "platform/Assets.h"
#include "platform/Stage.h"
#include "ui/BitmapButton.h"
#include "ui/FeverGraph.h"
#include "domain/diary/Reading.h"
#include "ui/Style.h"

DiaryFever::DiaryFever() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    setupHeader(style::HEADER, "Temperatur", true);
    haveBottomNavigation = true;

    _graph = std::make_shared<ui::FeverGraph>();
    addChild(_graph);
    _button = std::make_shared<ui::BitmapButton>(App::assets().bitmap("ButtonOk"));
    _button->setName("buttonOk");
    // Raw listeners: they are on its own children, which go with it.
    _button->addEventListener(platform::pointer::TAP, [this](platform::Event&) { saveTemperature(); });
    addChild(_button);
    layout();
}

DiaryFever::~DiaryFever() = default;

DiaryFever::Request DiaryFever::parseValue(const std::string& value) {
    const auto offer = temperature::parseOffer(value);
    Request r;
    // An origin other than New means the edit form. Without an origin the target stays empty.
    if (offer.origin) r.target = *offer.origin == temperature::Origin::New ? NEW_TARGET : EDIT_TARGET;
    r.reading = offer.reading;
    return r;
}

std::string DiaryFever::resultValue(double reading) { return temperature::Reading(reading).answer(); }

void DiaryFever::setValue(const std::optional<std::string>& value) {
    if (!value) return;
    const Request r = parseValue(*value);
    // Target and reading are applied separately, so a part missing from the value keeps what was
    // set before.
    if (r.target) _screen = *r.target;
    if (r.reading) _graph->setReading(temperature::Reading(*r.reading));
}

double DiaryFever::getScreenHeight() const { return _graph->y() + _graph->height(); }

void DiaryFever::saveTemperature() { navigate(_screen, false, _graph->reading().answer()); }

void DiaryFever::draw() {
    Screen::draw();
    layout();
}

void DiaryFever::layout() {
    _graph->setPosition(GRAPH_X, GRAPH_Y);
    // The screen does not scroll: on a short display the scale shrinks so
    // that it and the OK button stay above the tab bar.
    double scale = 1;
    // The constructor calls this before the screen has a size, and the scale then stays 1. The
    // height check also prevents a division by zero.
    if (sized() && _graph->frameHeight() > 0) {
        const double room = viewHeight() - getHeaderHeight() - ScreenManager::BAR_HEIGHT - GRAPH_Y - BOTTOM_MARGIN;
        // With a view height of 920 and a header of 100, room is 920 - 100 - 128 - 50 - 10 = 632.
        // A frame of 790 then gets the scale 0.8.
        scale = std::clamp(room / _graph->frameHeight(), MIN_SCALE, 1.0);
    }
    _graph->setScale(scale);
    // Lines up the bottom edges of button and graph, so it has to follow the graph's placing and
    // scaling.
    _button->setPosition(BUTTON_X, _graph->y() + _graph->height() - _button->height());
}
