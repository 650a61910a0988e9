/*
 * Checks the static functions that turn a moment into an x position, a temperature into a y
 * position and a medicine's name into a colour, without building a timeline.
 */
#include <gtest/gtest.h>

#include "ui/DoseTimeline.h"

// The time line's arithmetic: 24 hours across the line, fever between 36 and 41 °C.
namespace {

constexpr std::int64_t HOUR = 3600 * 1000;

TEST(DoseTimeline, MomentsAndReadingsFindTheirPlaces) {
    const std::int64_t end = 1798000000000;
    // The window is open at its old end and closed at its new one: exactly 24 hours ago has no
    // place, one millisecond later does, and `end` itself sits on the right edge.
    const struct {
        std::int64_t ms;
        std::optional<double> x;
    } moments[] = {
        {end, ui::DoseTimeline::RIGHT},
        {end - 12 * HOUR, (ui::DoseTimeline::LEFT + ui::DoseTimeline::RIGHT) / 2},
        {end - 24 * HOUR + 1,
         ui::DoseTimeline::LEFT + (ui::DoseTimeline::RIGHT - ui::DoseTimeline::LEFT) / (24.0 * HOUR)},
        {end - 24 * HOUR, std::nullopt},  // 24 hours ago has left the window
        {end + 1, std::nullopt},
    };
    for (const auto& m : moments) {
        const auto x = ui::DoseTimeline::xFor(m.ms, end);
        ASSERT_EQ(x.has_value(), m.x.has_value());
        if (x) EXPECT_NEAR(*x, *m.x, 1e-6);
    }
    EXPECT_DOUBLE_EQ(ui::DoseTimeline::yFor(36), ui::DoseTimeline::FEVER_BOTTOM);
    EXPECT_DOUBLE_EQ(ui::DoseTimeline::yFor(41), ui::DoseTimeline::FEVER_TOP);
    // Readings off the scale stay on its nearest edge, and 38.5 is (38.5 - 36) / 5 = half way up.
    EXPECT_DOUBLE_EQ(ui::DoseTimeline::yFor(35), ui::DoseTimeline::FEVER_BOTTOM);
    EXPECT_DOUBLE_EQ(ui::DoseTimeline::yFor(42.5), ui::DoseTimeline::FEVER_TOP);
    EXPECT_DOUBLE_EQ(ui::DoseTimeline::yFor(38.5), (ui::DoseTimeline::FEVER_BOTTOM + ui::DoseTimeline::FEVER_TOP) / 2);
    EXPECT_NE(ui::DoseTimeline::colourOf("Ibuprofen"), ui::DoseTimeline::colourOf("Paracetamol"));
}

}  // namespace
