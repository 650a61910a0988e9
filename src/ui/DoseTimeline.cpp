/*
 * Draws a fixed-size panel in which time maps to x and temperature to y, so doses and fever
 * readings share one time axis. The white background is painted once at construction; what changes
 * goes on a child layer that each show() empties and redraws from scratch. Both lists are filtered
 * through xFor, whose empty result means outside the window, then sorted by time before drawing.
 * The counts of what was drawn decide whether the empty message appears.
 */
#include "ui/DoseTimeline.h"

#include <QDateTime>
#include <algorithm>

#include "domain/Shown.h"
#include "ui/Label.h"

namespace ui {

namespace {
constexpr std::int64_t HOUR = 3600 * 1000;
constexpr std::int64_t DAY = 24 * HOUR;
}  // namespace

std::optional<double> DoseTimeline::xFor(std::int64_t ms, std::int64_t endMs) {
    // The window is half open: a moment exactly 24 hours before the end is out, the end itself is
    // in. Twelve hours before the end gives 570 - 540 * 0.5 = 300.
    if (ms > endMs || ms <= endMs - DAY) return std::nullopt;
    return RIGHT - (RIGHT - LEFT) * static_cast<double>(endMs - ms) / static_cast<double>(DAY);
}

double DoseTimeline::yFor(double celsius) {
    // Clamping keeps extreme readings inside the band: 42 is drawn at y 80 like 41, while 38.5
    // lands at 190 - 110 * 2.5 / 5 = 135.
    const double c = std::clamp(celsius, 36.0, 41.0);
    return FEVER_BOTTOM - (FEVER_BOTTOM - FEVER_TOP) * (c - 36) / 5;
}

std::uint32_t DoseTimeline::colourOf(const std::string& ingredient) {
    if (ingredient == "Ibuprofen") return style::IBUPROFEN;
    if (ingredient == "Paracetamol") return style::PARACETAMOL;
    return style::OTHER_MEDICINE;
}

DoseTimeline::DoseTimeline() {
    setName("doseTimeline");
    setMouseChildren(false);
    auto& g = graphics();
    g.fillRoundRect({0, 0, WIDTH, HEIGHT}, 24, platform::Fill::solid(style::WHITE, 0.92));
    _layer = std::make_shared<platform::Node>();
    addChild(_layer);
}

void DoseTimeline::addText(const std::string& text, double size, std::uint32_t colour, double x, double y,
                           bool centred) {
    auto label = std::make_shared<ui::Label>(style::body(size).color(colour).bold());
    label->setText(text);
    // The width is read after setText, since centring depends on the text's own width.
    label->setPosition(centred ? x - label->width() / 2 : x, y);
    _layer->addChild(label);
}

void DoseTimeline::show(std::int64_t endMs, const std::vector<Mark>& doses, const std::vector<Reading>& fever,
                        const LocalZone& zone) {
    // Texts are children and shapes are graphics of the same layer, so both must be emptied.
    _layer->removeChildren();
    _marks = _readings = 0;
    auto& g = _layer->graphics();
    g.clear();
    addText("Die letzten 24 Stunden", 26, style::TEXT_BLUE, 20, 14, false);

    g.line({LEFT, LINE_Y}, {RIGHT, LINE_Y}, 3, style::TEXT_BLUE);
    // Ticks at every sixth full hour of the local clock.
    const QTime end = zone.wallClock(endMs).time();
    const std::int64_t hour = endMs - (end.minute() * 60 + end.second()) * std::int64_t(1000);
    // The loop bounds match xFor's window, which is why its result can be dereferenced below
    // without a check.
    for (std::int64_t ms = hour; ms > endMs - DAY; ms -= HOUR) {
        const QDateTime at = zone.wallClock(ms);
        // Steps are elapsed hours, so each one asks the zone for its local hour; across a clock
        // change the ticks need not be six steps apart.
        if (at.time().hour() % 6 != 0 || at.time().minute() != 0) continue;
        const double x = *xFor(ms, endMs);
        g.line({x, LINE_Y - 8}, {x, LINE_Y + 8}, 2, style::TEXT_BLUE);
        addText(at.toString("HH:mm").toStdString(), 18, style::TEXT_BLUE, x, LINE_Y + 12, true);
    }
    // Fever: the band's guide at 38.5 °C, then the readings joined in time order.
    std::vector<Reading> shown;
    for (const auto& r : fever)
        if (xFor(r.ms, endMs)) shown.push_back(r);
    std::sort(shown.begin(), shown.end(), [](const Reading& a, const Reading& b) { return a.ms < b.ms; });
    if (!shown.empty()) {
        g.line({LEFT, yFor(38.5)}, {RIGHT, yFor(38.5)}, 1, style::FEVER, 0.5);
        // The local vector does not hide the namespace of the same name, because a name before ::
        // is not looked up among variables.
        addText(shown::celsius(38.5), 16, style::FEVER, LEFT, yFor(38.5) - 20, false);
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const double x = *xFor(shown[i].ms, endMs), y = yFor(shown[i].celsius);
        if (i > 0) g.line({*xFor(shown[i - 1].ms, endMs), yFor(shown[i - 1].celsius)}, {x, y}, 2, style::FEVER);
        g.fillEllipse({x - 7, y - 7, 14, 14}, platform::Fill::solid(style::FEVER));
        // The label gives the unclamped value, even where the dot sits at the band's edge.
        addText(shown::oneDecimal(shown[i].celsius) + "°", 16, style::FEVER, x, y - 26, true);
        ++_readings;
    }
    // Doses on the line, amounts above them; a label close to the one before it goes one step higher.
    std::vector<Mark> inWindow;
    for (const auto& d : doses)
        if (xFor(d.ms, endMs)) inWindow.push_back(d);
    std::sort(inWindow.begin(), inWindow.end(), [](const Mark& a, const Mark& b) { return a.ms < b.ms; });
    // Far enough left that the first dose is never raised.
    double lastX = -1000;
    bool raised = false;
    for (const auto& d : inWindow) {
        const double x = *xFor(d.ms, endMs);
        const std::uint32_t c = colourOf(d.ingredient);
        g.fillEllipse({x - 11, LINE_Y - 11, 22, 22}, platform::Fill::solid(c));
        g.fillEllipse({x - 5, LINE_Y - 5, 10, 10}, platform::Fill::solid(style::WHITE));
        // Raised only if the previous label was not: doses at x 300, 340 and 380 come out low,
        // high, low.
        raised = x - lastX < LABEL_GAP && !raised;
        addText(d.label, 16, c, x, LINE_Y - 36 - (raised ? 20 : 0), true);
        lastX = x;
        ++_marks;
    }
    if (_marks == 0 && _readings == 0) addText(EMPTY, 20, style::TEXT_BLUE, WIDTH / 2, 120, true);
    // Legend.
    double lx = 20;
    for (const auto& [name, colour] :
         std::vector<std::pair<std::string, std::uint32_t>>{{"Ibuprofen", colourOf("Ibuprofen")},
                                                            {"Paracetamol", colourOf("Paracetamol")},
                                                            {"Fieber", style::FEVER}}) {
        g.fillEllipse({lx, 54, 14, 14}, platform::Fill::solid(colour));
        addText(name, 18, style::TEXT_BLUE, lx + 20, 50, false);
        lx += 170;
    }
}

}  // namespace ui
