/*
 * Checks how amounts are written for the parent and how moments are turned into stored text and
 * back. Two tables run amounts through `amountText`, `amountCaption` and `amountRowText`, with and
 * without a product. The last test takes moments on both sides of a clock change through `isoText`
 * and `fromIso`.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "domain/dose/DoseRules.h"

// Amounts in their units and moments as stored, on absolute moments in Europe/Berlin.
namespace {

using namespace dose;

const QTimeZone BERLIN("Europe/Berlin");

std::int64_t berlin(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), BERLIN).toMSecsSinceEpoch();
}

// Every unit a product's table or another medicine is written in, one and more.
TEST(DoseRules, AmountsTakeTheSingularOnlyForExactlyOne) {
    // Only exactly 1 takes the singular; 0.5 keeps the plural although it is less. Some units,
    // such as ml or Zäpfchen, have one form for both. Decimals use a comma and whole numbers have
    // none.
    const struct {
        double amount;
        const char* unit;
        const char* text;
    } cases[] = {
        {1, "ml", "1 ml"},
        {2.5, "ml", "2,5 ml"},
        {3.75, "ml", "3,75 ml"},
        {1, "mg", "1 mg"},
        {120, "mg", "120 mg"},
        {1, "Tabletten", "1 Tablette"},
        {0.5, "Tabletten", "0,5 Tabletten"},
        {1.5, "Tabletten", "1,5 Tabletten"},
        {2, "Tabletten", "2 Tabletten"},
        {1, "Schmelztabletten", "1 Schmelztablette"},
        {1, "Zäpfchen", "1 Zäpfchen"},
        {3, "Zäpfchen", "3 Zäpfchen"},
        {1, "Kapseln", "1 Kapsel"},
        {2, "Kapseln", "2 Kapseln"},
        {1, "Weichkapseln", "1 Weichkapsel"},
        {3, "Weichkapseln", "3 Weichkapseln"},
        {1, "Tropfen", "1 Tropfen"},
        {10, "Tropfen", "10 Tropfen"},
    };
    for (const auto& c : cases) EXPECT_EQ(amountText(c.amount, c.unit), c.text) << c.amount << " " << c.unit;
}

TEST(DoseRules, AmountCaptionsAndRowsOfAProduct) {
    const Product* tavi = catalogue().product(3);
    const Product* pimo = catalogue().product(1);
    const Product* nubo = catalogue().product(6);
    // With a product the milligrams follow from its strength: 2.5 ml of Tavi are 100 mg, so 3.75
    // ml are 150 mg. Without one the amount is in mg and stands alone. Zero means nothing chosen
    // yet: the row asks for a choice, while the caption still writes the zero.
    const struct {
        double amount;
        const Product* product;
        const char* caption;
        const char* row;
    } amounts[] = {
        {2.5, tavi, "2,5 ml (100 mg)", "Menge: 2,5 ml\n(100 mg)"},
        {3.75, tavi, "3,75 ml (150 mg)", "Menge: 3,75 ml\n(150 mg)"},
        {1, pimo, "1 Zäpfchen (60 mg)", "Menge: 1 Zäpfchen\n(60 mg)"},
        {2, nubo, "2 Tabletten (400 mg)", "Menge: 2 Tabletten\n(400 mg)"},
        {1, nubo, "1 Tablette (200 mg)", "Menge: 1 Tablette\n(200 mg)"},
        {120, nullptr, "120 mg", "Menge: 120 mg"},
        {0, tavi, "0 ml (0 mg)", "Menge: bitte wählen"},
        {0, nullptr, "0 mg", "Menge: bitte wählen"},
    };
    for (const auto& a : amounts) {
        SCOPED_TRACE(a.caption);
        EXPECT_EQ(amountCaption(a.amount, a.product), a.caption);
        EXPECT_EQ(amountRowText(a.amount, a.product), a.row);
    }
}

TEST(DoseRules, IsoTextKeepsTheOffsetAndTheMoment) {
    // On this night the clock jumps from 2:00 to 3:00. 1:30 at +01:00 is 0:30 UTC and 3:30 at
    // +02:00 is 1:30 UTC, so the two are one hour apart, not two.
    const std::int64_t winter = berlin(2026, 3, 29, 1, 30);
    const std::int64_t summer = berlin(2026, 3, 29, 3, 30);
    EXPECT_EQ(isoText(winter, BERLIN), "2026-03-29T01:30:00+01:00");
    EXPECT_EQ(isoText(summer, BERLIN), "2026-03-29T03:30:00+02:00");
    EXPECT_EQ(fromIso(isoText(winter, BERLIN)), winter);
    EXPECT_EQ(fromIso(isoText(summer, BERLIN)), summer);
    EXPECT_EQ(summer - winter, HOUR_MS);  // one hour of the clock went missing
    // Text that is no date gives an empty result, not some default moment.
    EXPECT_EQ(fromIso("kein Datum"), std::nullopt);
    EXPECT_EQ(isoText(winter, QTimeZone::utc()), "2026-03-29T00:30:00+00:00");
    // New York is already on summer time in late March, hence -04:00: 0:30 UTC falls on 20:30 of
    // the day before.
    EXPECT_EQ(isoText(winter, QTimeZone("America/New_York")), "2026-03-28T20:30:00-04:00");
}

}  // namespace
