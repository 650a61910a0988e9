#include "screens/diary/DiaryCurve.h"

#include <algorithm>

#include "app/App.h"
#include "store/Database.h"
#include "platform/Stage.h"
#include "ui/FeverCurve.h"
#include "domain/RecordDate.h"
#include "domain/diary/FeverReadings.h"
#include "ui/Style.h"
#include "ui/Label.h"

namespace {
std::string dateOf(const DiaryCurve::Entry& e) {
    const auto it = e.find("date");
    return it == e.end() ? std::string() : it->second;
}
}  // namespace

DiaryCurve::DiaryCurve() : Screen(NAME) {
    setupBackground(style::BACKGROUND);
    _curve = std::make_shared<ui::FeverCurve>();
    // Read upright with the device turned to landscape: the curve's top faces
    // the screen's right edge.
    _curve->setRotation(90);
    _curve->setPosition(App::WIDTH, 0);
    addChild(_curve);
    // Without readings the grid alone would say nothing.
    _empty = std::make_shared<ui::Label>(style::headline(30).color(style::TEXT_BLUE).multiline().leading(-4).centred());
    _empty->setName("emptyCurve");
    _empty->setWidth(EMPTY_WIDTH);
    _empty->setText(EMPTY);
    _empty->setVisible(false);
    _curve->addChild(_empty);
    // Raw listeners: they are on its own children, which go with it.
    if (const auto& back = _curve->buttonBack())
        back->addEventListener(platform::pointer::TAP, [this](platform::Event&) { goBack(); });
}

DiaryCurve::~DiaryCurve() = default;

void DiaryCurve::draw() {
    Screen::draw();
    // The landscape frame is as wide as a 16:9 display is high; on a shorter
    // display it shrinks so that the whole window of the drawing is seen.
    const double fit = _curve->frameWidth() > 0 ? viewHeight() / _curve->frameWidth() : 1;
    _curve->setScale(std::min(1.0, fit));
    // In the middle of the landscape frame, which is as high as the screen is wide.
    _empty->setPosition(std::round((_curve->frameWidth() - EMPTY_WIDTH) / 2),
                        std::round((App::WIDTH - _empty->textHeight()) / 2));
}

void DiaryCurve::setValue(const std::optional<std::string>&) {
    if (!App::DB) return;
    App::DB->query(QUERY, scope().bind([this](const SqlStatement& statement) { dataLoaded(statement.rows()); }));
}

void DiaryCurve::orderDate(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return RecordDate::earlier(dateOf(a), dateOf(b)); });
}

void DiaryCurve::dataLoaded(const std::vector<Entry>& rows) {
    std::vector<Entry> entries = rows;
    orderDate(entries);
    _curve->setData(temperature::measurementsOf(entries));
    _empty->setVisible(entries.empty());
}

void DiaryCurve::goBack() { navigate(BACK_TARGET, false, BACK_VALUE); }
