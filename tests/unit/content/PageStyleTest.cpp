// Rules every content page keeps: emergency numbers where they are needed, numbers
// never split from their units, short warning boxes, one wording of the rule for
// babies under three months, German quotation marks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <map>

#include "platform/PageEngine.h"

namespace {

// Page name → text, without the lines the engine does not show as text.
const std::map<QString, QString>& pages() {
    // Filled on the first call and shared by every test in this file, so the folder is read from
    // disk once and later calls return the same map.
    static const std::map<QString, QString> all = [] {
        std::map<QString, QString> out;
        const QDir dir(QString(MIMBELO_SOURCE_DIR) + "/pages");
        for (const auto& name : dir.entryList(QDir::Files)) {
            QFile file(dir.filePath(name));
            // A file that can't be opened is left out of the map, so it surfaces as a wrong page
            // count in the first test.
            if (!file.open(QIODevice::ReadOnly)) continue;
            QStringList shown;
            for (const auto& line : QString::fromUtf8(file.readAll()).split('\n'))
                if (!line.startsWith('@') && !line.startsWith("//")) shown << line;
            // The kept lines are joined with a line feed again, so a pattern written with a
            // literal space can't match across two lines.
            out[name] = shown.join('\n');
        }
        return out;
    }();
    return all;
}

// Drops word joiners (U+2060) and turns no-break spaces into ordinary ones, so search texts can be
// typed normally. It works on a copy, which leaves the raw text available for checks on the spaces
// themselves.
QString plain(QString s) {
    s.remove(QChar(0x2060));
    s.replace(QChar(0x00A0), ' ');
    return s;
}

// Parses the filtered text from pages() and returns one string per line of a Note block, so
// callers measure single lines, not whole boxes. at() throws for a name that is not in the map.
std::vector<QString> noteBoxes(const QString& page) {
    std::vector<QString> out;
    for (const auto& block : platform::parsePage(pages().at(page).toStdString()))
        if (block.kind == platform::PageBlock::Kind::Note)
            for (const auto& line : block.lines) out.push_back(QString::fromStdString(line));
    return out;
}

}  // namespace

TEST(PageStyle, EmergenciesGive112AndOutOfHoursAdviceGives116117) {
    static const QRegularExpression emergency("Notruf|Notfall|Notarzt|Rettungsdienst|lebensbedrohlich|Notaufnahme");
    static const QRegularExpression outOfHours("außerhalb der Sprechzeiten|Bereitschaftsdienst|nachts den",
                                               QRegularExpression::CaseInsensitiveOption);
    // Pages a parent reads at night: they always name the out-of-hours service.
    const QStringList night{"pageLexiconFever5", "pageLexiconSick", "pageLexiconThroat4", "pageLexiconEars3",
                            "pageLexiconAccidents", "pageLexiconDoctor", "pageContact"};
    // Asserted before the loop, because an empty or half-read folder would let the loops below
    // pass without checking much.
    ASSERT_EQ(pages().size(), 66u);
    for (const auto& [name, raw] : pages()) {
        const QString text = plain(raw);
        if (text.contains(emergency)) EXPECT_TRUE(text.contains("112")) << name.toStdString();
        if (text.contains(outOfHours) || night.contains(name)) EXPECT_TRUE(text.contains("116 117")) << name.toStdString();
        // The numbers themselves never break across lines.
        EXPECT_FALSE(raw.contains("116 117")) << name.toStdString() << ": 116 117 with an ordinary space";
    }
}

TEST(PageStyle, NoNumberIsSplitFromItsUnit) {
    // Runs on the raw text, where a no-break space is what saves a match: "38 °C" with an ordinary
    // space is reported, with U+00A0 it is not. The lookahead stops "g" from matching the start of
    // a longer word, and the Unicode option makes that work for umlauts too: without it "5
    // gängige" would be reported as "5 g". The last two branches catch "E" before three digits and
    // ranges such as "2 bis 3".
    static const QRegularExpression split(
        R"((\d\.? (°C|kg|mg|ml|g|cm|%|Tagen?|Tag|Monaten?|Monat|Jahren?|Jahr|Wochen?|Stunden?|Minuten?|Zäpfchen|Tabletten?|Weichkapseln?|Lebens\w+)(?![\w-]))|(\bE \d{3}\b)|(\d bis \d))",
        QRegularExpression::UseUnicodePropertiesOption);
    for (const auto& [name, text] : pages()) {
        for (const auto& m : split.globalMatch(text)) ADD_FAILURE() << name.toStdString() << ": \"" << m.captured(0).toStdString() << "\"";
    }
}

TEST(PageStyle, WarningBoxesStayShortEnoughForAPhone) {
    for (const auto& [name, text] : pages()) {
        for (const auto& box : noteBoxes(name)) {
            // Without the Unicode option \s matches ASCII spaces only, so a number tied to its
            // unit by a no-break space counts as one word.
            const auto words = box.split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts).size();
            EXPECT_LE(words, 30) << name.toStdString() << ": " << box.toStdString();
        }
    }
}

TEST(PageStyle, TheRuleForBabiesUnderThreeMonthsHasOneWording) {
    const QString rule = "Ein Baby unter drei Monaten mit 38 °C oder mehr muss sofort ärztlich untersucht werden.";
    static const QRegularExpression mentions(R"(unter (drei|3) Monat\w* .*38)");
    int boxes = 0;
    for (const auto& [name, text] : pages()) {
        for (const auto& box : noteBoxes(name)) {
            // A line with "unter 3 Monaten" and a later 38 counts as stating the rule, and must
            // then begin with the exact sentence above.
            if (!plain(box).contains(mentions)) continue;
            ++boxes;
            EXPECT_TRUE(plain(box).startsWith(rule)) << name.toStdString() << ": " << box.toStdString();
        }
    }
    // A lower bound keeps the test from passing when no box matches the pattern.
    EXPECT_GE(boxes, 5);
}

TEST(PageStyle, QuotationsUseGermanMarks) {
    for (const auto& [name, text] : pages()) {
        EXPECT_FALSE(text.contains('"')) << name.toStdString();
        EXPECT_EQ(text.count(QString("„")), text.count(QString("“"))) << name.toStdString();
    }
}
