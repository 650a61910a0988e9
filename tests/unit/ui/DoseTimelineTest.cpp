#include <gtest/gtest.h>

#include "ui/DoseTimeline.h"

// The time line's arithmetic: 24 hours across the line, fever between 36 and 41 °C.
namespace {

constexpr std::int64_t HOUR = 3600 * 1000;

TEST(DoseTimeline, MomentsAndReadingsFindTheirPlaces) {
    const std::int64_t end = 1798000000000;
    const struct {
        std::int64_t ms;
        std::optional<double> x;
    } moments[] = {
        {end, DoseTimeline::RIGHT},
        {end - 12 * HOUR, (DoseTimeline::LEFT + DoseTimeline::RIGHT) / 2},
        {end - 24 * HOUR + 1, DoseTimeline::LEFT + (DoseTimeline::RIGHT - DoseTimeline::LEFT) / (24.0 * HOUR)},
        {end - 24 * HOUR, std::nullopt},  // 24 hours ago has left the window
        {end + 1, std::nullopt},
    };
    for (const auto& m : moments) {
        const auto x = DoseTimeline::xFor(m.ms, end);
        ASSERT_EQ(x.has_value(), m.x.has_value());
        if (x) EXPECT_NEAR(*x, *m.x, 1e-6);
    }
    EXPECT_DOUBLE_EQ(DoseTimeline::yFor(36), DoseTimeline::FEVER_BOTTOM);
    EXPECT_DOUBLE_EQ(DoseTimeline::yFor(41), DoseTimeline::FEVER_TOP);
    EXPECT_DOUBLE_EQ(DoseTimeline::yFor(35), DoseTimeline::FEVER_BOTTOM);
    EXPECT_DOUBLE_EQ(DoseTimeline::yFor(42.5), DoseTimeline::FEVER_TOP);
    EXPECT_DOUBLE_EQ(DoseTimeline::yFor(38.5), (DoseTimeline::FEVER_BOTTOM + DoseTimeline::FEVER_TOP) / 2);
    EXPECT_NE(DoseTimeline::colourOf("Ibuprofen"), DoseTimeline::colourOf("Paracetamol"));
}

}  // namespace
