#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "domain/LocalZone.h"
#include "platform/Node.h"

namespace ui {

// The last 24 hours of one child on one line: its doses as dots coloured by
// active ingredient, with their amounts, and the diary's fever readings of the
// same hours above them.
class DoseTimeline : public platform::Node {
public:
    static constexpr double WIDTH = 600;
    static constexpr double HEIGHT = 300;
    static constexpr double LEFT = 30, RIGHT = 570;  // the line's ends
    static constexpr double LINE_Y = 230;
    static constexpr double FEVER_TOP = 80, FEVER_BOTTOM = 190;  // 41 °C and 36 °C
    static constexpr double LABEL_GAP = 70;  // closer dose labels alternate in height
    static constexpr const char* EMPTY = "Keine Gaben und keine Fiebermessung in den letzten 24 Stunden.";

    struct Mark {
        std::int64_t ms;
        std::string ingredient;
        std::string label;  // "5 ml"
    };
    struct Reading {
        std::int64_t ms;
        double celsius;
    };

    // Where a moment lies on the line that ends at `endMs`; outside the 24 hours, none.
    static std::optional<double> xFor(std::int64_t ms, std::int64_t endMs);
    // The height of a fever reading, 36 °C at the bottom of its band, 41 °C at the top (clamped).
    static double yFor(double celsius);
    // The dot colour of an ingredient.
    static std::uint32_t colourOf(const std::string& ingredient);

    DoseTimeline();
    void show(std::int64_t endMs, const std::vector<Mark>& doses, const std::vector<Reading>& fever,
              const LocalZone& zone);
    int markCount() const { return _marks; }
    int readingCount() const { return _readings; }
    const char* className() const override { return "DoseTimeline"; }
    double height() const override { return HEIGHT; }

private:
    void addText(const std::string& text, double size, std::uint32_t colour, double x, double y, bool centred);
    std::shared_ptr<platform::Node> _layer;
    int _marks = 0, _readings = 0;
};

}  // namespace ui
