#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/Records.h"

// Headings for record dates in turn are those of each date alone: the same
// text for dates of one day however they are written, a new one at each new
// day, and a date that is not one keeps its day part.
TEST(DayHeadings, EachDateGetsItsOwnDaysHeading) {
    const std::vector<std::string> dates = {
        "23.12.2026 Morgen", "23.12.2026 9:30", "01.03.2026 Nacht", "1.3.2026 17:05", "1.3.2026 Mittag",
        "23.12.2026 Morgen", "Ostern 10:00",    "Ostern Abend",     "",               "2.3.2026",
    };
    records::DayHeadings headings;
    for (const auto& date : dates) EXPECT_EQ(headings.of(date), records::dayHeading(date)) << date;
    EXPECT_EQ(records::dayHeading("01.03.2026 Nacht"), records::dayHeading("1.3.2026 17:05"));
    EXPECT_NE(records::dayHeading("2.3.2026"), records::dayHeading("1.3.2026 17:05"));
}
