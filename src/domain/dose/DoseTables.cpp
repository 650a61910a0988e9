/*
 * Turns two Markdown documents into dosing figures: weight bands with doses for each product, and
 * limits for each active ingredient. Lines become cleaned table cells, and small readers turn
 * single cells into numbers; a row whose required cells cannot be read is dropped, not guessed.
 * The product reader joins the overview table and the product sections by product number, the
 * limits reader joins two tables by ingredient name. The first call of the catalogue accessor runs
 * both, and the result is kept for the rest of the process.
 */
#include "domain/dose/DoseTables.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <map>

namespace dose {

namespace {

// The cells as plain text: no-break spaces as blanks, word joiners dropped.
QString plain(QString text) {
    text.replace(QChar(0x00A0), ' ');
    text.remove(QChar(0x2060));
    // The no-break hyphen looks like "-" but would match neither DASH nor the "3-mal" pattern of
    // timesPerDay.
    text.replace(QChar(0x2011), '-');
    return text.trimmed();
}

// The cells of a table line "| a | b |"; empty for any other line.
QStringList cellsOf(const QString& line) {
    const QString t = line.trimmed();
    // The size test refuses a lone "|", which both starts and ends with a bar.
    if (!t.startsWith('|') || !t.endsWith('|') || t.size() < 2) return {};
    // Just the outer bars are cut, and empty cells keep their place: "| a | | c |" gives three
    // cells, so column numbers stay right.
    QStringList cells = t.mid(1, t.size() - 2).split('|');
    for (auto& c : cells) c = plain(c);
    return cells;
}

// Recognises the rule under a table header, such as "|---|:--:|". One empty cell makes it false,
// so a data row with a blank column is not taken for a rule.
bool separatorRow(const QStringList& cells) {
    return !cells.isEmpty() && std::all_of(cells.begin(), cells.end(), [](const QString& c) {
        return !c.isEmpty() && c.count('-') + c.count(':') == c.size();
    });
}

// The lines of a section from its heading line to the next heading of the same or a higher level.
QStringList section(const QStringList& lines, int start) {
    // The position of the first blank is the number of hashes: 2 for "## Overview", 3 for "###
    // Product 4:".
    const int level = static_cast<int>(lines[start].indexOf(' '));
    QStringList out;
    for (int i = start + 1; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (l.startsWith('#')) {
            const int lv = static_cast<int>(l.indexOf(' '));
            // A hash line without a blank gives -1 and stays in the section as text, as does a
            // deeper heading.
            if (lv > 0 && lv <= level) break;
        }
        out << l;
    }
    return out;
}

// Holds exactly one capture group; the group numbers in readWeight and readAmount count on that.
// It admits digits with at most one decimal part, which is why germanNumber's result is
// dereferenced there without a test.
const QString NUM = QStringLiteral("(\\d+(?:[.,]\\d+)?)");
const QString DASH = QStringLiteral("\\s*[–-]\\s*");

// "6–8 kg (3–9 Monate)", "über 8–12,5 kg (9–24 Monate)" or "ab 40 kg (ab 12 Jahre)".
bool readWeight(QString cell, Band& band) {
    // The cell is a copy because "über" is cut off before the patterns anchored at the start are
    // tried. On false the band may be partly filled, so the caller must drop it.
    static const QRegularExpression range("^" + NUM + DASH + NUM + "\\s*kg");
    static const QRegularExpression from("^ab\\s+" + NUM + "\\s*kg");
    static const QRegularExpression above("^über\\s*");
    if (auto m = above.match(cell); m.hasMatch()) {
        band.minExclusive = true;
        cell = cell.mid(m.capturedLength());
        static const QRegularExpression aboveOnly("^" + NUM + "\\s*kg");
        if (auto n = aboveOnly.match(cell); n.hasMatch()) {  // "über 40 kg": no upper figure
            band.minKg = *germanNumber(n.captured(1));
            return true;
        }
    }
    if (auto m = range.match(cell); m.hasMatch()) {
        band.minKg = *germanNumber(m.captured(1));
        band.maxKg = *germanNumber(m.captured(2));
        // A reversed range such as "12–8 kg" is refused.
        return band.maxKg > band.minKg;
    }
    if (auto m = from.match(cell); m.hasMatch()) {
        // maxKg keeps its default, infinity: "ab 40 kg" covers all weights from 40 up.
        band.minKg = *germanNumber(m.captured(1));
        return true;
    }
    return false;
}

// A dose in the product's unit and in mg; a single figure is stored as a range with equal ends.
struct Amount {
    double unitsMin = 0, unitsMax = 0, mgMin = 0, mgMax = 0;
    QString unit;
};

// "2,5 ml (50 mg)", "1 Zäpfchen (60 mg)", "1–2 Tabletten (200–400 mg)".
std::optional<Amount> readAmount(const QString& cell) {
    // "1–2 Tabletten (200–400 mg)" fills groups 1 to 5 with 1, 2, Tabletten, 200 and 400; without
    // ranges groups 2 and 5 are empty.
    static const QRegularExpression re("^" + NUM + "(?:" + DASH + NUM + ")?\\s+(\\S+)\\s*\\(" + NUM + "(?:" + DASH +
                                       NUM + ")?\\s*mg\\)");
    const auto m = re.match(cell);
    if (!m.hasMatch()) return std::nullopt;
    Amount a;
    a.unitsMin = *germanNumber(m.captured(1));
    a.unitsMax = m.captured(2).isEmpty() ? a.unitsMin : *germanNumber(m.captured(2));
    a.unit = m.captured(3);
    a.mgMin = *germanNumber(m.captured(4));
    a.mgMax = m.captured(5).isEmpty() ? a.mgMin : *germanNumber(m.captured(5));
    // unitsMin must be above zero because parseProducts divides by it.
    if (a.unitsMin <= 0 || a.mgMin <= 0 || a.unitsMax < a.unitsMin || a.mgMax < a.mgMin) return std::nullopt;
    return a;
}

// "from 3 months, ..." / "school children from 6 years" -> months.
int minimumAgeMonths(const QString& audience) {
    static const QRegularExpression re("from\\s+(\\d+)\\s+(month|year)");
    const auto m = re.match(audience);
    // No "from" phrase means no lower age, told as 0; "from 6 years" gives 72.
    if (!m.hasMatch()) return 0;
    const int n = m.captured(1).toInt();
    return m.captured(2) == "year" ? n * 12 : n;
}

QString capitalised(const QString& word) { return word.isEmpty() ? word : word.left(1).toUpper() + word.mid(1); }

}  // namespace

// Empty text gives none, which parseLimits uses for its optional columns. Two separators, as in
// "1.000,5", fail too.
std::optional<double> germanNumber(const QString& text) {
    QString t = plain(text);
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

std::optional<int> timesPerDay(const QString& cell) {
    static const std::map<QString, int> words{{"einmal", 1},  {"zweimal", 2}, {"dreimal", 3},
                                              {"viermal", 4}, {"fünfmal", 5}, {"sechsmal", 6}};
    const QStringList parts = plain(cell).split(' ', Qt::SkipEmptyParts);
    // The last word decides: "bis zu dreimal" gives 3, "dreimal täglich" gives none.
    const QString last = parts.isEmpty() ? QString() : parts.last();
    if (auto it = words.find(last); it != words.end()) return it->second;
    static const QRegularExpression digits("(\\d+)\\s*-?\\s*mal$");
    if (auto m = digits.match(plain(cell)); m.hasMatch()) return m.captured(1).toInt();
    return std::nullopt;
}

std::vector<Product> parseProducts(const QString& doc) {
    const QStringList lines = doc.split('\n');
    // Keyed by product number, so the overview row and the section fill the same entry in
    // whichever order they come; the map also yields the products in ascending order.
    std::map<int, Product> byId;

    QString ingredient = "Ibuprofen";
    static const QRegularExpression active("Active substance:\\s*([A-Za-zäöü]+)");
    if (auto m = active.match(doc); m.hasMatch()) ingredient = capitalised(m.captured(1));
    double interval = 0;
    static const QRegularExpression hours("mindestens\\s+(\\d+)\\s+Stunden");
    // The first interval in the document is the fallback for sections that name none.
    if (auto m = hours.match(doc); m.hasMatch()) interval = m.captured(1).toDouble();

    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith("## Overview")) {
            for (const auto& l : section(lines, i)) {
                const QStringList c = cellsOf(l);
                bool ok = false;
                const int id = c.value(0).toInt(&ok);
                // Header, rule and plain text lines fail the number test, so they need no check of
                // their own.
                if (!ok || c.size() < 5) continue;
                Product& p = byId[id];
                p.id = id;
                p.name = c[1].toStdString();
                p.minAgeMonths = minimumAgeMonths(c[4]);
            }
        }
        static const QRegularExpression heading("^### Product (\\d+):");
        const auto m = heading.match(lines[i]);
        if (!m.hasMatch()) continue;
        const int id = m.captured(1).toInt();
        Product& p = byId[id];
        p.id = id;
        std::optional<int> sectionInterval;
        for (const auto& l : section(lines, i)) {
            // If a section names several intervals, the last one counts.
            if (auto h = hours.match(l); h.hasMatch()) sectionInterval = h.captured(1).toInt();
            const QStringList c = cellsOf(l);
            if (c.size() != 4 || separatorRow(c) || c[0].startsWith("Gewicht")) continue;
            Band band;
            const auto single = readAmount(c[1]);
            const auto day = readAmount(c[3]);
            const auto times = timesPerDay(c[2]);
            if (!readWeight(c[0], band) || !single || !day || !times) continue;
            band.unitsMin = single->unitsMin;
            band.unitsMax = single->unitsMax;
            band.mgMin = single->mgMin;
            band.mgMax = single->mgMax;
            band.timesPerDay = *times;
            // Of a daily range the upper end is kept, so dayUnits and dayMg are maxima.
            band.dayUnits = day->unitsMax;
            band.dayMg = day->mgMax;
            band.weightCell = c[0].toStdString();
            band.doseCell = c[1].toStdString();
            band.dayCell = c[3].toStdString();
            // The plural word names the unit ("3 Zäpfchen", "6 Tabletten", "10 ml").
            p.unit = day->unit.toStdString();
            // "2,5 ml (50 mg)" gives 20 mg per ml. Unit and mgPerUnit are overwritten by each row,
            // so the last readable row decides.
            p.mgPerUnit = single->mgMin / single->unitsMin;
            p.bands.push_back(band);
        }
        p.intervalHours = sectionInterval.value_or(interval);
    }

    std::vector<Product> out;
    for (auto& [id, p] : byId) {
        // A product needs both halves: a name from the overview and at least one band from its
        // section.
        if (p.bands.empty() || p.name.empty()) continue;
        // Product::minKg and maxKg read the first and last band and depend on this order.
        std::sort(p.bands.begin(), p.bands.end(), [](const Band& a, const Band& b) { return a.minKg < b.minKg; });
        p.ingredient = ingredient.toStdString();
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<Limits> parseLimits(const QString& doc) {
    // The table whose header begins with "Wirkstoff": ingredient, single mg/kg,
    // daily mg/kg, daily mg at most, hours between doses, and optionally the
    // age (months) and weight (kg) from which it may be given.
    std::vector<Limits> out;
    bool inTable = false;
    for (const QString& line : doc.split('\n')) {
        const QStringList c = cellsOf(line);
        if (c.isEmpty()) {
            inTable = false;
            continue;
        }
        if (c.value(0) == "Wirkstoff") {
            inTable = true;
            continue;
        }
        // The "Nicht anwenden bei" table also has a "Wirkstoff" header and sets inTable; the size
        // test drops its two-cell rows.
        if (!inTable || separatorRow(c) || c.size() < 5) continue;
        const auto single = germanNumber(c[1]), day = germanNumber(c[2]), max = germanNumber(c[3]),
                   hours = germanNumber(c[4]);
        if (!single || !day || !max || !hours) continue;
        Limits l{c[0].toStdString(), *single, *day, *max, *hours};
        // A missing column reads as empty text and becomes 0.
        l.minAgeMonths = static_cast<int>(germanNumber(c.value(5)).value_or(0));
        l.minKg = germanNumber(c.value(6)).value_or(0);
        out.push_back(l);
    }
    // "## Nicht anwenden bei": | Wirkstoff | Nicht anwenden bei |, one row per ingredient.
    const QStringList lines = doc.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith("## ") || !plain(lines[i].mid(3)).startsWith("Nicht anwenden bei")) continue;
        for (const QString& line : section(lines, i)) {
            const QStringList c = cellsOf(line);
            if (c.size() != 2 || separatorRow(c) || c[0] == "Wirkstoff" || c[1].isEmpty()) continue;
            QString text = c[1];
            while (text.endsWith('.')) text.chop(1);
            for (auto& l : out)
                if (QString::fromStdString(l.ingredient).compare(c[0], Qt::CaseInsensitive) == 0)
                    l.notToUse = text.trimmed().toStdString();
        }
    }
    return out;
}

// The pointer reaches into the vector and holds only while that vector is unchanged; null for an
// unknown number.
const Product* Catalogue::product(int id) const {
    for (const auto& p : products)
        if (p.id == id) return &p;
    return nullptr;
}

// Case is ignored, so "ibuprofen" finds "Ibuprofen"; of duplicate rows the first is returned, and
// null if there is none.
const Limits* Catalogue::limitsFor(const std::string& ingredient) const {
    for (const auto& l : limits)
        if (QString::fromStdString(l.ingredient).compare(QString::fromStdString(ingredient), Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

namespace {
QString resource(const char* path) {
    QFile f(path);
    // A resource that does not open reads as an empty document, which the parsers turn into empty
    // lists.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}
}  // namespace

const Catalogue& catalogue() {
    static const Catalogue c{parseProducts(resource(":/docs/products.md")), parseLimits(resource(":/docs/medicine.md"))};
    return c;
}

}  // namespace dose
