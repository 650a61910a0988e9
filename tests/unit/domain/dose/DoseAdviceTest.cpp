/*
 * Checks the German texts of the dose helper: the advice summary, the amount captions, the joined
 * warnings and the diary description. A proposal, the doses already given and the warnings
 * computed from them go in, and finished lines come out. Time is fixed by a constant moment and
 * the zone is passed in, so results do not depend on the clock or zone of the machine. Expected
 * figures rest on the catalogue's data, so a change there also changes them here.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>
#include <optional>
#include <string>
#include <vector>

#include "domain/dose/DoseAdvice.h"

// The dose helper's copy without a screen: the summary for representative
// proposals, the amount texts and the diary entry's description. Moments and
// clock texts in UTC; the figures are those of the documents compiled in.
namespace {

using namespace dose;

// Milliseconds since the epoch, the unit in which proposals and given doses hold their time.
std::int64_t utc(int y, int mo, int d, int h, int mi) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi), QTimeZone::utc()).toMSecsSinceEpoch();
}

// The moment of each proposal built below. The expected clock texts derive from it: 08:15 plus an
// interval of 6 hours is 14:15.
const std::int64_t NOW = utc(2026, 12, 23, 8, 15);

// Builds a proposal for NOW. Product 0 means another medicine that is not in the catalogue, so the
// product stays null and the ingredient name alone selects the limits. An empty weight means it is
// unknown, and 0 mg means no amount has been chosen.
Proposal proposal(int productId, const std::string& ingredient, std::optional<double> kg, double mg) {
    Proposal p;
    p.product = productId ? catalogue().product(productId) : nullptr;
    p.ingredient = ingredient;
    p.kg = kg;
    p.mg = mg;
    p.atMs = NOW;
    return p;
}

// Two doses of ibuprofen (the last two hours ago) and one of paracetamol.
const std::vector<Given> TWO_INGREDIENTS{{utc(2026, 12, 23, 6, 15), "Ibuprofen", 100},
                                         {utc(2026, 12, 22, 23, 0), "Ibuprofen", 100},
                                         {utc(2026, 12, 23, 1, 0), "Paracetamol", 150}};
// The day's maximum of 1200 mg reached within the last 24 hours.
const std::vector<Given> DAY_MAXIMUM{{utc(2026, 12, 23, 0, 15), "Ibuprofen", 400},
                                     {utc(2026, 12, 22, 16, 15), "Ibuprofen", 400},
                                     {utc(2026, 12, 22, 9, 15), "Ibuprofen", 400}};

TEST(DoseAdvice, TheSummaryForRepresentativeProposals) {
    // Each row runs the whole chain from doses to text. The ingredient of the proposal heads the
    // list of totals, followed by others given within 24 hours. Percentages are rounded: 200 of
    // 300 mg is 67 %, 50 of 270 mg is 19 %.
    const struct Case {
        const char* name;
        // The day's maximum depends on the product. At 12 kg, ibuprofen counts against 300 mg when
        // product 3 is proposed, but against 360 mg when another ingredient is proposed and just
        // the limits of the ingredient apply.
        Proposal proposal;
        // The next dose assumes the proposal is given now. With DAY_MAXIMUM, 14:15 would keep the
        // interval, but the doses of 16:15, 00:15 and 08:15 already make 1200 mg in that window.
        // At 16:15 the oldest drops out, and 800 + 400 mg fits again.
        std::vector<Given> given;
        // At 3 kg the maximum is 90 mg, so a second 60 mg cannot join the first within 24 hours.
        // That is why the next dose moves to 08:15 on the following day, and the line then names
        // the date too.
        const char* expected;
    } cases[] = {
        {"the table's dose, nothing given yet", proposal(3, "Ibuprofen", 12, 100), {},
         "Einzeldosis für 12 kg: 2,5 ml (100 mg Ibuprofen)\n"
         "Abstand: mindestens 6 Stunden\n"
         "Höchstens pro 24 Stunden: 7,5 ml (300 mg)\n"
         "Nächste Gabe frühestens um 14:15\n"
         "In den 24 Stunden bis 08:15 Uhr gegeben:\n"
         "• Ibuprofen: 0 mg von höchstens 300 mg (0 %)"},
        {"a single capsule", proposal(7, "Ibuprofen", 90, 400), {},
         "Einzeldosis für 90 kg: 1 Weichkapsel (400 mg Ibuprofen)\n"
         "Abstand: mindestens 6 Stunden\n"
         "Höchstens pro 24 Stunden: 3 Weichkapseln (1200 mg)\n"
         "Nächste Gabe frühestens um 14:15\n"
         "In den 24 Stunden bis 08:15 Uhr gegeben:\n"
         "• Ibuprofen: 0 mg von höchstens 1200 mg (0 %)"},
        {"no weight, no amount: no dose and no next dose, the absolute maximum",
         proposal(1, "Ibuprofen", std::nullopt, 0), {},
         "Ohne Gewicht schlägt die App keine Dosis vor.\n"
         "In den 24 Stunden bis 08:15 Uhr gegeben:\n"
         "• Ibuprofen: 0 mg von höchstens 1200 mg (0 %)"},
        {"no weight, an amount chosen: the ingredient's interval", proposal(1, "Ibuprofen", std::nullopt, 60), {},
         "Ohne Gewicht schlägt die App keine Dosis vor.\n"
         "Nächste Gabe frühestens um 14:15\n"
         "In den 24 Stunden bis 08:15 Uhr gegeben:\n"
         "• Ibuprofen: 0 mg von höchstens 1200 mg (0 %)"},
        {"below the product's table: the next dose only tomorrow", proposal(1, "Ibuprofen", 3, 60), {},
         "Für 3 kg nennt die Tabelle dieses Produkts keine Dosis.\n"
         "Nächste Gabe frühestens am 24.12. um 08:15\n"
         "In den 24 Stunden bis 08:15 Uhr gegeben:\n"
         "• Ibuprofen: 0 mg von höchstens 90 mg (0 %)"},
        {"a range of tablets, the day's maximum reached", proposal(6, "Ibuprofen", 45, 400), DAY_MAXIMUM,
         "Einzeldosis für 45 kg: 1–2 Tabletten (200–400 mg Ibuprofen)\n"
         "Abstand: mindestens 6 Stunden\n"
         "Höchstens pro 24 Stunden: 6 Tabletten (1200 mg)\n"
         "Nächste Gabe frühestens um 16:15\n"
         "In den 24 Stunden bis 08:15 Uhr gegeben:\n"
         "• Ibuprofen: 1200 mg von höchstens 1200 mg (100 %)"},
        {"too early: no next dose line, both ingredients' totals", proposal(3, "Ibuprofen", 12, 100), TWO_INGREDIENTS,
         "Einzeldosis für 12 kg: 2,5 ml (100 mg Ibuprofen)\n"
         "Abstand: mindestens 6 Stunden\n"
         "Höchstens pro 24 Stunden: 7,5 ml (300 mg)\n"
         "In den 24 Stunden bis 08:15 Uhr gegeben:\n"
         "• Ibuprofen: 200 mg von höchstens 300 mg (67 %)\n"
         "• Paracetamol: 150 mg von höchstens 720 mg (21 %)"},
        {"another medicine of a known ingredient: capped by its limits", proposal(0, "Paracetamol", 9, 150),
         {{utc(2026, 12, 23, 4, 15), "Ibuprofen", 50}},
         "Einzeldosis für 9 kg: höchstens 135 mg Paracetamol\n"
         "Abstand: mindestens 6 Stunden\n"
         "Höchstens pro 24 Stunden: 540 mg\n"
         "Nächste Gabe frühestens um 14:15\n"
         "In den 24 Stunden bis 08:15 Uhr gegeben:\n"
         "• Paracetamol: 0 mg von höchstens 540 mg (0 %)\n"
         "• Ibuprofen: 50 mg von höchstens 270 mg (19 %)"},
        {"another medicine of an unknown ingredient: no dose, no maximum", proposal(0, "anderer Wirkstoff", 12, 150),
         TWO_INGREDIENTS,
         "Für diesen Wirkstoff kennt die App keine Dosis. Fragen Sie Ihre Ärztin, Ihren Arzt oder Ihre Apotheke.\n"
         "In den 24 Stunden bis 08:15 Uhr gegeben:\n"
         "• anderer Wirkstoff: 0 mg\n"
         "• Ibuprofen: 200 mg von höchstens 360 mg (56 %)\n"
         "• Paracetamol: 150 mg von höchstens 720 mg (21 %)"},
        {"other ingredients: one without limits listed bare, one outside the 24 hours left out",
         proposal(3, "Ibuprofen", 12, 100),
         {{utc(2026, 12, 23, 7, 0), "Fenchel", 50}, {utc(2026, 12, 22, 2, 0), "Paracetamol", 150}},
         "Einzeldosis für 12 kg: 2,5 ml (100 mg Ibuprofen)\n"
         "Abstand: mindestens 6 Stunden\n"
         "Höchstens pro 24 Stunden: 7,5 ml (300 mg)\n"
         "Nächste Gabe frühestens um 14:15\n"
         "In den 24 Stunden bis 08:15 Uhr gegeben:\n"
         "• Ibuprofen: 0 mg von höchstens 300 mg (0 %)\n"
         "• Fenchel: 50 mg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The warnings as the screen has them for this proposal.
        const auto ws = warnings(c.proposal, catalogue().limitsFor(c.proposal.ingredient), c.given, QTimeZone::utc());
        EXPECT_EQ(adviceText(c.proposal, c.given, ws, QTimeZone::utc()), c.expected);
        // The same advice as separate lines. Joined with line breaks they must equal the single
        // text, so the two forms cannot drift apart.
        const auto lines = adviceLines(c.proposal, c.given, ws, QTimeZone::utc());
        std::string joined;
        // The separator goes in front of each line but the first, which leaves no line break at
        // the end.
        for (const auto& l : lines) joined += (joined.empty() ? "" : "\n") + l;
        EXPECT_EQ(joined, c.expected);
    }
}

// The next dose line follows the warnings handed in: a too-early warning says
// from when itself, whatever the doses alone would give.
TEST(DoseAdvice, ATooEarlyWarningTakesThePlaceOfTheNextDoseLine) {
    const auto p = proposal(3, "Ibuprofen", 12, 100);
    // The baseline without doses or warnings, which does contain the line.
    const std::string plain = adviceText(p, {}, {}, QTimeZone::utc());
    EXPECT_NE(plain.find("Nächste Gabe frühestens um 14:15"), std::string::npos) << plain;
    // No dose has been given here, so nothing but the warning passed in can remove the line. The
    // summary does not work out for itself whether the dose is too early.
    const std::string early = adviceText(p, {}, {{WarningKind::TooEarly, "Zu früh"}}, QTimeZone::utc());
    EXPECT_EQ(early.find("Nächste Gabe"), std::string::npos) << early;
    // Other warnings leave it.
    EXPECT_EQ(adviceText(p, {}, {{WarningKind::AboveSingle, "Zu viel"}}, QTimeZone::utc()), plain);
    // The clock texts follow the zone handed in.
    const std::string berlin = adviceText(p, {}, {}, QTimeZone("Europe/Berlin"));
    // Berlin is one hour ahead of UTC in December, so 14:15 becomes 15:15. The end of the 24-hour
    // window moves along with it, from 08:15 to 09:15.
    EXPECT_NE(berlin.find("Nächste Gabe frühestens um 15:15"), std::string::npos) << berlin;
    EXPECT_NE(berlin.find("In den 24 Stunden bis 09:15 Uhr gegeben:"), std::string::npos) << berlin;
}

// A catalogue handed in: its limits, not the documents', give the maxima.
TEST(DoseAdvice, TheLimitsComeFromTheCatalogueHandedIn) {
    Catalogue own;
    // Chosen to differ from the built-in figures, so a text that used those would fail. At 10 kg,
    // 10 mg per kg gives the single dose of 100 mg, 30 mg per kg the daily 300 mg, and 8 is the
    // interval in hours.
    own.limits.push_back({"Ibuprofen", 10, 30, 1000, 8, 0, 0});
    // The earlier dose lies one hour before NOW and so counts towards the total: 50 of 300 mg is
    // 17 %. The warnings are left empty, which keeps the next dose line although the interval has
    // not passed.
    const std::string text = adviceText(proposal(0, "Ibuprofen", 10, 100), {{NOW - 3600000, "Ibuprofen", 50}}, {},
                                        QTimeZone::utc(), own);
    // The next dose counts from the proposal and not from the earlier dose: 08:15 plus 8 hours is
    // 16:15.
    EXPECT_EQ(text,
              "Einzeldosis für 10 kg: höchstens 100 mg Ibuprofen\n"
              "Abstand: mindestens 8 Stunden\n"
              "Höchstens pro 24 Stunden: 300 mg\n"
              "Nächste Gabe frühestens um 16:15\n"
              "In den 24 Stunden bis 08:15 Uhr gegeben:\n"
              "• Ibuprofen: 50 mg von höchstens 300 mg (17 %)");
}

TEST(DoseAdvice, AmountTextsWarningTextAndTheDiaryDescription) {
    // These three cover the kinds of unit: a liquid in ml, a piece whose name is the same in the
    // plural, and a tablet whose name changes.
    const Product* tavi = catalogue().product(3);
    const Product* pimo = catalogue().product(1);
    const Product* nubo = catalogue().product(6);
    const struct {
        // Counted in the unit of the product, or in mg when there is none. For the first product 1
        // ml holds 40 mg, so 3.75 ml is 150 mg.
        double amount;
        const Product* product;
        const char* caption;
        // The row puts the mg on a second line and asks for a choice at 0, where the caption still
        // prints the zero amount.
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

    // Warnings are joined by line breaks in the order given, with none at the end. Their kind does
    // not appear in the text.
    EXPECT_EQ(warningText({}), "");
    EXPECT_EQ(warningText({{WarningKind::TooEarly, "Zu früh."}}), "Zu früh.");
    EXPECT_EQ(warningText({{WarningKind::TooEarly, "Zu früh."}, {WarningKind::DayMaximum, "Zu viel."}}),
              "Zu früh.\nZu viel.");

    // The last argument says whether the entry was made in spite of a warning, which adds a second
    // line. The ingredient is left out here, because the product's name stands for it.
    EXPECT_EQ(diaryDescription(tavi, "Ibuprofen", 2.5, "Lena", false), "Calmora Tavi Saft: 2,5 ml (100 mg) für Lena");
    EXPECT_EQ(diaryDescription(tavi, "Ibuprofen", 2.5, "Lena", true),
              "Calmora Tavi Saft: 2,5 ml (100 mg) für Lena\nTrotz Warnhinweis eingetragen.");
    // Without a product the ingredient has to be named, and the amount is plain mg.
    EXPECT_EQ(diaryDescription(nullptr, "Paracetamol", 120, "Tom", false),
              "Anderes Medikament (Paracetamol): 120 mg für Tom");
    // A child without a name is not named.
    EXPECT_EQ(diaryDescription(pimo, "Ibuprofen", 1, "", true),
              "Calmora Pimo Zäpfchen: 1 Zäpfchen (60 mg)\nTrotz Warnhinweis eingetragen.");
}

}  // namespace
