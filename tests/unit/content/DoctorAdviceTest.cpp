// The card "Wann zum Arzt?" and the fever pages give the same signs at the same urgency,
// and docs/medicine.md names for each fever medicine when not to give it.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <map>

#include "ui/DoctorCard.h"

namespace {

// Reads a file below the source directory set at build time. A file that can't be opened gives an
// empty string, so a wrong path shows up as missing text in the checks that follow.
QString readSource(const QString& relative) {
    QFile file(QString(MIMBELO_SOURCE_DIR) + "/" + relative);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Drops word joiners and turns no-break spaces into plain ones, so the phrases typed in the tests
// match. Line breaks stay, because the section splitters below depend on them.
QString plain(QString s) {
    s.remove(QChar(0x2060));
    s.replace(QChar(0x00A0), ' ');
    return s;
}

// The card's sections (separated by a blank line) by their first line.
std::map<QString, QString> cardSections() {
    std::map<QString, QString> out;
    // Each value keeps its first line, so a phrase in the heading counts as part of the section
    // too. Of two sections with the same first line the later one replaces the earlier.
    for (const auto& section : plain(QString::fromUtf8(ui::DoctorCard::TEXT)).split("\n\n"))
        out[section.section('\n', 0, 0)] = section;
    return out;
}

// A page's sections by their "## " heading.
std::map<QString, QString> pageSections(const QString& page) {
    std::map<QString, QString> out;
    QString heading;
    for (const auto& line : plain(readSource("pages/" + page)).split('\n')) {
        // The heading is stored without its marker and, unlike on the card, isn't part of the
        // text. Lines before the first heading land under an empty key, and a "### " line stays in
        // the body since its third character is no blank.
        if (line.startsWith("## ")) heading = line.mid(3);
        else out[heading] += line + '\n';
    }
    return out;
}

// The section whose heading begins with `prefix`; empty when there is none.
QString sectionStartingWith(const std::map<QString, QString>& sections, const QString& prefix) {
    // The map is sorted, so among several matches the first in key order wins. A prefix must be
    // long enough to be unique: "Sofort" alone would fit both the emergency and the on-call
    // section.
    for (const auto& [heading, text] : sections)
        if (heading.startsWith(prefix)) return text;
    return {};
}

}  // namespace

// Looks up each sign in the card's section and in the page's section for the same urgency. A sign
// that moves to another section on one side fails, even if its wording is unchanged.
TEST(DoctorAdvice, TheCardAndTheFeverPageGiveEachSignTheSameUrgency) {
    struct Sign {
        const char* card;  // section of the card, as it begins
        const char* page;  // section of pageLexiconFever5, as it begins
        const char* onCard;
        const char* onPage;
    };
    // Card and page word some signs differently, so each has its own phrase, matched literally.
    // Signs of dehydration appear twice on purpose: for a baby they belong under "Sofort
    // ärztlich", otherwise under "Am selben Tag". When a text is reworded, its phrase here has to
    // change with it.
    const Sign signs[] = {
        {"Sofort den Notruf 112", "Sofort den Notruf 112", "erster Fieberkrampf", "zum ersten Mal einen Fieberkrampf"},
        {"Sofort den Notruf 112", "Sofort den Notruf 112", "länger als 5 Minuten", "länger als 5 Minuten"},
        {"Sofort den Notruf 112", "Sofort den Notruf 112", "kaum aufzuwecken, teilnahmslos oder verwirrt",
         "kaum aufzuwecken, teilnahmslos oder verwirrt"},
        {"Sofort den Notruf 112", "Sofort den Notruf 112", "schrilles oder wimmerndes Schreien", "schreit schrill oder wimmert"},
        {"Sofort den Notruf 112", "Sofort den Notruf 112", "stöhnende Atmung, bläuliche Lippen", "Lippen werden bläulich"},
        {"Sofort den Notruf 112", "Sofort den Notruf 112", "blasse, graue oder marmorierte Haut am ganzen Körper",
         "am ganzen Körper blass, grau oder marmoriert"},
        {"Sofort den Notruf 112", "Sofort den Notruf 112", "unter einem angedrückten Glas nicht verblassen",
         "unter einem angedrückten Glas nicht verblasst"},
        {"Sofort den Notruf 112", "Sofort den Notruf 112", "steifer Nacken", "steifen Nacken"},
        {"Sofort ärztlich", "Sofort ärztlich", "jünger als 3 Monate und hat 38,0 °C oder mehr", "unter drei Monaten mit 38 °C oder mehr"},
        {"Sofort ärztlich", "Sofort ärztlich", "trinkt nicht mehr", "nicht mehr trinkt"},
        {"Sofort ärztlich", "Sofort ärztlich", "ein Baby zeigt Zeichen von Austrocknung", "ein Baby Zeichen von Austrocknung"},
        {"Sofort ärztlich", "Sofort ärztlich", "116 117", "116 117"},
        {"Am selben Tag", "Am selben Tag", "3 bis 6 Monate alt und hat 39,0 °C", "drei bis sechs Monate alt und hat 39 °C"},
        {"Am selben Tag", "Am selben Tag", "Ihr Kind hat 40,0 °C", "Ihr Kind hat 40 °C"},
        {"Am selben Tag", "Am selben Tag", "erbricht immer wieder", "erbricht immer wieder"},
        {"Am selben Tag", "Am selben Tag", "starken Durchfall", "starken Durchfall"},
        {"Am selben Tag", "Am selben Tag", "Zeichen von Austrocknung", "Zeichen von Austrocknung"},
        {"Am selben Tag", "Am selben Tag", "Ohren-, Hals- oder Bauchschmerzen", "Ohren-, Hals- oder Bauchschmerzen"},
        {"Am selben Tag", "Am selben Tag", "Schmerzen beim Wasserlassen", "Schmerzen beim Wasserlassen"},
        {"Am selben Tag", "Am selben Tag", "lässt sich nicht beruhigen", "lässt sich nicht beruhigen"},
        {"Innerhalb von 24 Stunden", "Innerhalb von 24 Stunden", "länger als drei Tage", "länger als drei Tage"},
        {"Innerhalb von 24 Stunden", "Innerhalb von 24 Stunden", "kommt wieder", "kommt wieder"},
        {"Innerhalb von 24 Stunden", "Innerhalb von 24 Stunden", "immer kränker", "immer kränker"},
    };
    const auto card = cardSections();
    const auto page = pageSections("pageLexiconFever5");
    for (const auto& s : signs) {
        // A missing section comes back empty and fails here like a missing phrase. EXPECT lets the
        // loop go on, so one run lists every mismatch.
        EXPECT_TRUE(sectionStartingWith(card, s.card).contains(s.onCard)) << "card, " << s.card << ": " << s.onCard;
        EXPECT_TRUE(sectionStartingWith(page, s.page).contains(s.onPage)) << "page, " << s.page << ": " << s.onPage;
    }
    // The urgent sections come first, the emergency number before the on-call service.
    const QString text = plain(QString::fromUtf8(ui::DoctorCard::TEXT));
    EXPECT_TRUE(text.startsWith("Sofort den Notruf 112"));
    // indexOf gives -1 for a missing phrase, which would pass as the smaller side. The line above
    // requires 112 at the very start, and the table requires the 38,0 °C phrase compared next.
    EXPECT_LT(text.indexOf("112"), text.indexOf("116 117"));
    EXPECT_LT(text.indexOf("38,0 °C"), text.indexOf("Am selben Tag"));
    EXPECT_FALSE(text.contains("kalte Hände")) << "cold hands and feet are usual while fever rises";
    // The febrile seizure page calls 112 after the same time.
    EXPECT_TRUE(plain(readSource("pages/pageLexiconFever7")).contains("wenn ein Krampf länger als 5 Minuten dauert"));
}

// Cuts one section out of the document, reads its two-column table into a map by ingredient, then
// checks that map against the words each ingredient must name.
TEST(DoctorAdvice, EveryFeverMedicineSaysWhenNotToGiveIt) {
    const QString doc = readSource("docs/medicine.md");
    // The line breaks on both sides match the whole heading line, not a longer heading that begins
    // alike.
    const int start = doc.indexOf("\n## Nicht anwenden bei\n");
    ASSERT_GE(start, 0);
    // The search starts one character on, or it would find this same heading again. If no further
    // heading follows, end is -1 and mid() takes the rest of the document.
    const int end = doc.indexOf("\n## ", start + 1);
    std::map<QString, QString> rows;
    bool header = false;
    for (const auto& line : doc.mid(start, end < 0 ? -1 : end - start).split('\n')) {
        // Prose and a separator such as "|---|" are passed over, as neither begins with a bar and
        // a blank.
        if (!line.startsWith("| ")) continue;
        // Takes off the outer bars first: "| A | B |" becomes " A | B ", which splits into two
        // cells rather than four. A row must therefore end in its bar, and a bar inside a cell
        // would fail the count.
        const QStringList cells = line.mid(1, line.size() - 2).split('|');
        ASSERT_EQ(cells.size(), 2) << line.toStdString();
        if (cells[0].trimmed() == "Wirkstoff") {
            // The header row isn't stored; it only records whether the second column has the
            // expected title. The flag stays false if no header row turns up at all.
            header = cells[1].trimmed() == "Nicht anwenden bei";
            continue;
        }
        rows[cells[0].trimmed()] = cells[1].trimmed();
    }
    EXPECT_TRUE(header);
    // The screen prints "Nicht anwenden bei " + cell + ".": a fragment without a final stop.
    const std::map<QString, QStringList> mustName{
        {"Ibuprofen", {"Windpocken", "Flüssigkeitsmangel", "Asthma", "Nieren", "Leber", "Blutgerinnungsstörungen", "Darmgeschwüren"}},
        {"Paracetamol", {"Leber", "Nieren", "anderen Mittels mit Paracetamol"}},
    };
    // Equal sizes keep a medicine from being added to the document without its required words
    // here. This must come before the loop, because looking up an absent ingredient inserts an
    // empty row.
    ASSERT_EQ(rows.size(), mustName.size());
    for (const auto& [ingredient, words] : mustName) {
        const QString cell = rows[ingredient];
        // An absent ingredient gives an empty cell and fails here. A final stop in the cell would
        // be printed twice on the screen.
        EXPECT_FALSE(cell.isEmpty() || cell.endsWith('.')) << ingredient.toStdString() << ": " << cell.toStdString();
        for (const auto& w : words) EXPECT_TRUE(cell.contains(w)) << ingredient.toStdString() << " lacks " << w.toStdString();
    }
}
