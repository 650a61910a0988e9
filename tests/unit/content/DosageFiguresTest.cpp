// The dosage figures of the seven products: safe at both ends of every weight band,
// and printed alike in the product list, the sheets, the statements and the table art.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

#include "platform/PageEngine.h"

namespace {

// A file that can't be opened reads as empty text, so a wrong path shows up as missing words or
// figures. The count of seven tables in EveryProductsBandsAreContiguousAndSafeAtBothEnds catches
// an unreadable product list.
QString readSource(const QString& relative) {
    QFile file(QString(MIMBELO_SOURCE_DIR) + "/" + relative);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// The pages join numbers and units with no-break spaces and put word joiners after
// dashes; compared texts drop both.
QString plain(QString s) {
    // simplified() also turns line breaks into single blanks, so a phrase wrapped over two source
    // lines is still found by contains(). The whole text becomes one line, which the pattern and
    // startsWith() checks further down rely on.
    s.remove(QChar(0x2060));
    s.replace(QChar(0x00A0), ' ');
    return s.simplified();
}

// Reads the German decimal comma: "7,5" becomes 7.5. Text that is no number gives 0.
double number(const QString& s) { return QString(s).replace(',', '.').toDouble(); }

struct Band {
    double from = 0;
    double to = 0;  // equals from for an open band ("ab 40 kg")
    bool open = false;
    bool above = false;  // "über 8–12,5 kg": the row excludes its lower figure
    double doseMg = 0;  // the largest single dose
    int times = 0;
    double dayMg = 0;
};

// One table row: "20–30 kg (6–9 Jahre)" (or "über 30–43 kg (9–12 Jahre)"), "5 ml (200 mg)",
// "bis zu dreimal", "15 ml (600 mg)".
std::optional<Band> parseBand(const QStringList& cells) {
    if (cells.size() != 4) return std::nullopt;
    static const QRegularExpression weight(R"(^(ab |über )?([\d,]+)(?:–([\d,]+))? kg\b)");
    static const QRegularExpression mg(R"(\((?:[\d,]+–)?([\d,]+) mg\)$)");
    static const std::map<QString, int> times{{"einmal", 1}, {"zweimal", 2}, {"dreimal", 3}, {"viermal", 4}};
    const auto w = weight.match(cells[0]);
    const auto dose = mg.match(cells[1]);
    const auto day = mg.match(cells[3]);
    const auto often = times.find(cells[2].section(' ', -1));
    if (!w.hasMatch() || !dose.hasMatch() || !day.hasMatch() || often == times.end()) return std::nullopt;
    Band b;
    b.open = w.captured(1) == "ab ";
    b.above = w.captured(1) == "über ";
    b.from = number(w.captured(2));
    b.to = w.captured(3).isEmpty() ? b.from : number(w.captured(3));
    if (b.open != w.captured(3).isEmpty()) return std::nullopt;
    b.doseMg = number(dose.captured(1));
    b.times = often->second;
    b.dayMg = number(day.captured(1));
    return b;
}

// What is wrong with a product's bands: gaps or overlaps between neighbours, and
// more than 10 mg/kg a dose or 30 mg/kg a day at either end of a band.
QStringList bandProblems(const std::vector<QStringList>& rows) {
    QStringList problems;
    std::optional<Band> previous;
    for (const auto& row : rows) {
        const auto b = parseBand(row);
        if (!b) {
            problems << "unreadable row: " + row.join(" | ");
            // previous stays at the row before the unreadable one, so the next row may report a
            // gap as well.
            continue;
        }
        // Neighbours must share their bound: 20–30 and 30–43 pass, while 20–29 followed by 30–43
        // leaves children between 29 and 30 kg without a row.
        if (previous && b->from != previous->to) problems << QString("gap or overlap before %1 kg").arg(b->from);
        // An exact comparison works because whole milligram figures are represented exactly in a
        // double: 200 × 3 is 600.
        if (b->doseMg * b->times != b->dayMg) problems << QString("daily maximum of %1 kg row").arg(b->from);
        // The dose is the same across a band, so mg per kg peaks at the lower weight. For an open
        // band both ends are equal and a problem is listed twice.
        for (double kg : {b->from, b->to}) {
            // The tiny allowance absorbs rounding, so a dose right at the limit, such as 200 mg at
            // 20 kg, passes. arg() prints six significant digits, which is why 900 mg at 29 kg
            // reads "31.0345" in the expected texts.
            if (b->doseMg / kg > 10 + 1e-9) problems << QString("%1 mg/kg a dose at %2 kg").arg(b->doseMg / kg).arg(kg);
            if (b->dayMg / kg > 30 + 1e-9) problems << QString("%1 mg/kg a day at %2 kg").arg(b->dayMg / kg).arg(kg);
        }
        if (b->from < 5) problems << "below 5 kg";
        previous = b;
    }
    return problems;
}

// Weights that two neighbouring rows both hold: every row after the first must begin with
// "über" (its lower figure belongs to the row before), and the first must not.
QStringList sharedEdges(const std::vector<QStringList>& rows) {
    QStringList problems;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto b = parseBand(rows[i]);
        if (!b) continue;
        if (i > 0 && !b->above) problems << QString("%1 kg in two rows").arg(b->from);
        if (i == 0 && b->above) problems << QString("first row excludes %1 kg").arg(b->from);
    }
    return problems;
}

// Expects a bar at both ends of the line. They are cut off before splitting, since "| a | b |"
// would otherwise give an empty first and last cell.
QStringList cells(const QString& tableLine) {
    QStringList out;
    for (const auto& c : tableLine.trimmed().mid(1).chopped(1).split('|')) out << plain(c);
    return out;
}

// The dosage tables of docs/products.md, by product id: the rows below the header.
std::map<int, std::vector<QStringList>> listedTables() {
    std::map<int, std::vector<QStringList>> tables;
    // 0 means outside a product's section. A "## " heading resets it, so tables in later chapters
    // aren't credited to the last product.
    int product = 0;
    static const QRegularExpression heading(R"(^### Product (\d+):)");
    for (const auto& line : readSource("docs/products.md").split('\n')) {
        if (const auto m = heading.match(line); m.hasMatch()) product = m.captured(1).toInt();
        else if (line.startsWith("## ")) product = 0;
        else if (product && line.startsWith("| ") && !line.startsWith("| Gewicht")) tables[product].push_back(cells(line));
    }
    return tables;
}

std::vector<QStringList> sheetTable(int product) {
    const auto text = readSource(QString("pages/pageProductsProduct%1").arg(product)).toStdString();
    std::vector<QStringList> rows;
    for (const auto& block : platform::parsePage(text)) {
        // Picks the dosage table by its first header cell, as a sheet may hold other tables; the
        // test for empty rows must come before rows[0][0] is read.
        if (block.kind != platform::PageBlock::Kind::Table || block.rows.empty() || block.rows[0][0] != "Gewicht (Alter)")
            continue;
        // Starts at 1 to leave out the header, matching what listedTables() returns.
        for (size_t i = 1; i < block.rows.size(); ++i) {
            QStringList r;
            for (const auto& c : block.rows[i]) r << plain(QString::fromStdString(c));
            rows.push_back(r);
        }
    }
    return rows;
}

// The texts of a table skin, in drawing order, joined by blanks.
QString artText(int product) {
    // Finds only text elements without nested tags. Joining them lets a table row be searched for
    // as one string, provided its four cells are drawn one after the other.
    static const QRegularExpression text("<text[^>]*>([^<]*)</text>");
    QStringList parts;
    for (const auto& m : text.globalMatch(readSource(QString("assets/products-art/Table%1.svg").arg(product))))
        parts << m.captured(1);
    return plain(parts.join(' '));
}

// "6 bis 12,5 kg" for a band list, or "ab 40 kg" when it is open.
QString range(const std::vector<QStringList>& rows) {
    const auto first = parseBand(rows.front());
    const auto last = parseBand(rows.back());
    auto kg = [](double v) { return QString::number(v).replace('.', ','); };
    // An open last band makes the whole span open: 20–30 kg followed by "ab 30 kg" gives "ab 20
    // kg".
    if (last->open) return "ab " + kg(first->from) + " kg";
    return kg(first->from) + " bis " + kg(last->to) + " kg";
}

}  // namespace

TEST(DosageFigures, BandCheckFindsGapsAndOverdoses) {
    // Pairs of rows and one message that must be among the problems; an empty message means there
    // must be none. The "4–7 kg" row gives exactly 10 mg/kg a dose and 30 mg/kg a day, so it
    // isolates the lower weight limit.
    const std::vector<std::pair<std::vector<QStringList>, QString>> cases{
        {{{"20–30 kg (6–9 Jahre)", "5 ml (200 mg)", "bis zu dreimal", "15 ml (600 mg)"},
          {"30–43 kg (9–12 Jahre)", "7,5 ml (300 mg)", "bis zu dreimal", "22,5 ml (900 mg)"}},
         ""},
        {{{"20–29 kg (6–9 Jahre)", "5 ml (200 mg)", "bis zu dreimal", "15 ml (600 mg)"},
          {"30–43 kg (10–12 Jahre)", "7,5 ml (300 mg)", "bis zu dreimal", "22,5 ml (900 mg)"}},
         "gap or overlap before 30 kg"},
        {{{"20–29 kg (6–9 Jahre)", "5 ml (200 mg)", "bis zu dreimal", "15 ml (600 mg)"},
          {"29–43 kg (9–12 Jahre)", "7,5 ml (300 mg)", "bis zu dreimal", "22,5 ml (900 mg)"}},
         "31.0345 mg/kg a day at 29 kg"},
        {{{"7–10 kg (6–12 Monate)", "2,5 ml (50 mg)", "bis zu viermal", "10 ml (200 mg)"}}, ""},
        {{{"6–10 kg (3–12 Monate)", "1 Zäpfchen (60 mg)", "bis zu viermal", "4 Zäpfchen (240 mg)"}},
         "40 mg/kg a day at 6 kg"},
        {{{"ab 40 kg (ab 12 Jahren)", "1–2 Tabletten (200–400 mg)", "bis zu dreimal", "6 Tabletten (1200 mg)"}}, ""},
        {{{"ab 40 kg (ab 12 Jahren)", "1–2 Tabletten (200–500 mg)", "bis zu dreimal", "6 Tabletten (1500 mg)"}},
         "12.5 mg/kg a dose at 40 kg"},
        {{{"4–7 kg (ab 3 Monaten)", "2,5 ml (40 mg)", "bis zu dreimal", "7,5 ml (120 mg)"}}, "below 5 kg"},
    };
    for (const auto& [rows, expected] : cases) {
        const auto problems = bandProblems(rows);
        if (expected.isEmpty()) EXPECT_TRUE(problems.isEmpty()) << problems.join("; ").toStdString();
        else EXPECT_TRUE(problems.contains(expected)) << expected.toStdString() << " in " << problems.join("; ").toStdString();
    }
}

TEST(DosageFigures, EdgeCheckFindsAWeightInTwoRows) {
    const std::vector<std::pair<std::vector<QStringList>, QStringList>> cases{
        {{{"20–30 kg (6–9 Jahre)", "5 ml (200 mg)", "bis zu dreimal", "15 ml (600 mg)"},
          {"über 30–43 kg (9–12 Jahre)", "7,5 ml (300 mg)", "bis zu dreimal", "22,5 ml (900 mg)"}},
         {}},
        {{{"6–8 kg (3–9 Monate)", "1 Zäpfchen (60 mg)", "bis zu dreimal", "3 Zäpfchen (180 mg)"},
          {"8–12,5 kg (9–24 Monate)", "1 Zäpfchen (60 mg)", "bis zu viermal", "4 Zäpfchen (240 mg)"}},
         {"8 kg in two rows"}},
        {{{"5–7 kg (ab 6 Monaten)", "2,5 ml (50 mg)", "bis zu dreimal", "7,5 ml (150 mg)"},
          {"über 7–10 kg (6–12 Monate)", "2,5 ml (50 mg)", "bis zu viermal", "10 ml (200 mg)"},
          {"10–15 kg (1–3 Jahre)", "5 ml (100 mg)", "bis zu dreimal", "15 ml (300 mg)"}},
         {"10 kg in two rows"}},
        {{{"über 20–30 kg (6–9 Jahre)", "5 ml (200 mg)", "bis zu dreimal", "15 ml (600 mg)"}},
         {"first row excludes 20 kg"}},
        {{{"ab 40 kg (ab 12 Jahren)", "1–2 Tabletten (200–400 mg)", "bis zu dreimal", "6 Tabletten (1200 mg)"}}, {}},
    };
    for (const auto& [rows, expected] : cases) EXPECT_EQ(sharedEdges(rows), expected) << rows.front().join(" | ").toStdString();
    // "über" reads as the lower figure, for the dose checks too: 60 mg four times just above 6 kg is too much.
    EXPECT_TRUE(bandProblems({{"5–6 kg (ab 3 Monaten)", "1 Zäpfchen (50 mg)", "bis zu dreimal", "3 Zäpfchen (150 mg)"},
                              {"über 6–10 kg (3–12 Monate)", "1 Zäpfchen (60 mg)", "bis zu viermal", "4 Zäpfchen (240 mg)"}})
                    .contains("40 mg/kg a day at 6 kg"));
}

TEST(DosageFigures, EveryProductsBandsAreContiguousAndSafeAtBothEnds) {
    const auto tables = listedTables();
    ASSERT_EQ(tables.size(), 7u);
    for (const auto& [product, rows] : tables) {
        ASSERT_FALSE(rows.empty()) << product;
        EXPECT_TRUE(bandProblems(rows).isEmpty()) << "product " << product << ": " << bandProblems(rows).join("; ").toStdString();
        EXPECT_TRUE(sharedEdges(rows).isEmpty()) << "product " << product << ": " << sharedEdges(rows).join("; ").toStdString();
    }
}

// The age in brackets is a guide to the weight: one scale for every product, so that a
// weight bound names the same age wherever it appears ("ab …" marks a product's own
// lower limit and is no point of the scale).
TEST(DosageFigures, AgeHintsFollowOneScale) {
    // One unit serves both ends, as in "(6–9 Jahre)". Hints such as "(ab 12 Jahren)" don't match
    // and are skipped below.
    static const QRegularExpression hint(R"(\((\d+)–(\d+) (Monate|Jahre)\)$)");
    std::map<double, std::pair<int, std::string>> monthsAt;  // weight → age in months, where first named
    for (const auto& [product, rows] : listedTables()) {
        for (const auto& row : rows) {
            const auto m = hint.match(row[0]);
            if (!m.hasMatch()) {
                EXPECT_TRUE(row[0].contains("(ab ")) << row[0].toStdString();
                continue;
            }
            // Brings both units to months: "6–9 Jahre" becomes 72 and 108, "6–12 Monate" stays 6
            // and 12.
            const int unit = m.captured(3) == "Jahre" ? 12 : 1;
            const auto b = parseBand(row);
            ASSERT_TRUE(b);
            const std::pair<double, int> ends[] = {{b->from, m.captured(1).toInt() * unit}, {b->to, m.captured(2).toInt() * unit}};
            for (const auto& [kg, months] : ends) {
                const auto where = "product " + std::to_string(product) + ": " + row[0].toStdString();
                // emplace() keeps an entry that is already there, so each later mention of a
                // weight is compared with the first one. The stored text lets a failure name both
                // places.
                const auto [it, fresh] = monthsAt.emplace(kg, std::make_pair(months, where));
                EXPECT_EQ(it->second.first, months) << kg << " kg in " << where << " and " << it->second.second;
            }
        }
    }
    // The map is ordered by weight, so this walk demands that a heavier bound always stands for a
    // higher age. Two weights with the same age fail too.
    int previous = 0;
    for (const auto& [kg, age] : monthsAt) {
        EXPECT_GT(age.first, previous) << kg << " kg";
        previous = age.first;
    }
}

TEST(DosageFigures, SheetsArtAndStatementsPrintTheListedFigures) {
    const QString general = plain(readSource("pages/pageStatement"));
    for (const auto& [product, rows] : listedTables()) {
        const auto id = std::to_string(product);
        // Compares row by row and cell by cell; both sides have been through plain(), so only
        // spacing and joiners may differ.
        EXPECT_EQ(sheetTable(product), rows) << "sheet of product " << id;

        const QString art = artText(product);
        // The art must hold the four cells as consecutive texts in the order of the list, not
        // merely somewhere in the picture.
        for (const auto& row : rows) EXPECT_TRUE(art.contains(row.join(' '))) << "Table" << id << " lacks " << row.join(' ').toStdString();
        EXPECT_TRUE(art.contains("Abstand zwischen zwei Gaben: mindestens 6 Stunden.")) << "Table" << id;

        const QString sheet = plain(readSource(QString("pages/pageProductsProduct%1").arg(product)));
        const QString statement = plain(readSource(QString("pages/pageStatementProduct%1").arg(product)));
        // The same wording is searched for in the sheet, the product's statement and the general
        // statement, so a changed outer band has to be carried into all three.
        const QString span = range(rows);
        EXPECT_TRUE(sheet.contains("mindestens 6 Stunden")) << id;
        EXPECT_TRUE(sheet.contains(span)) << id << " sheet lacks " << span.toStdString();
        EXPECT_TRUE(statement.contains(span)) << id << " statement lacks " << span.toStdString();
        // Takes the first and third cell of a table row in the general statement and skips the
        // second. It can match across the text because plain() has removed the line breaks.
        static const QRegularExpression row(R"(\| (Calmora [^|]+?) \|[^|]*\| ([^|]*) \|)");
        bool listed = false;
        for (const auto& m : row.globalMatch(general)) {
            // The row belongs to this product if its first cell is what the product's own
            // statement has as its title.
            if (statement.startsWith("# " + m.captured(1))) {
                listed = true;
                EXPECT_TRUE(m.captured(2).contains(span)) << id << " general statement: " << m.captured(2).toStdString();
            }
        }
        // Without this, a product with no matching row would pass, because the loop would check
        // nothing.
        EXPECT_TRUE(listed) << "general statement lacks product " << id;
    }
}

TEST(DosageFigures, EveryStatementAndSheetWarnsOfChickenpox) {
    // Counts the ids itself instead of using listedTables(), so a page that can't be read fails
    // here as empty text.
    for (int product = 1; product <= 7; ++product) {
        const QString statement = plain(readSource(QString("pages/pageStatementProduct%1").arg(product)));
        const QString sheet = plain(readSource(QString("pages/pageProductsProduct%1").arg(product)));
        EXPECT_TRUE(statement.contains("Windpocken")) << product;
        EXPECT_TRUE(sheet.contains("Windpocken")) << product;
    }
    EXPECT_TRUE(plain(readSource("pages/pageStatement")).contains("Windpocken"));
}
