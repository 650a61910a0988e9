/*
 * Checks that the words in seven SVG images match seven tables in a Markdown document, so a change
 * to one side alone fails. For each product number, the table under its heading is cut into rows
 * of cells, and each cell is split into the lines the image should show. That list, framed by
 * fixed heading texts and a closing sentence, is compared with the image's text elements in
 * document order.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The dosage skins print exactly the tables of docs/products.md.
namespace {

QString readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

// Body rows of the table under "### Product N", as cells.
std::vector<QStringList> documentedRows(const QString& doc, int product) {
    std::vector<QStringList> rows;
    const int start = doc.indexOf(QString("### Product %1:").arg(product));
    if (start < 0) return rows;
    int end = doc.indexOf("\n### ", start + 1);
    // With no later product heading, the next "## " heading ends the section; with neither, the
    // rest of the document counts.
    if (end < 0) end = doc.indexOf("\n## ", start + 1);
    const QStringList lines = doc.mid(start, end < 0 ? -1 : end - start).split('\n');
    for (const QString& line : lines) {
        if (!line.startsWith("| ") || line.startsWith("| Gewicht (Alter)")) continue;
        QStringList cells = line.split('|');
        // The outer bars leave an empty piece at each end: "| a | b |" splits into four, of which
        // the middle two are kept.
        cells = cells.mid(1, cells.size() - 2);
        for (auto& c : cells) c = c.trimmed();
        rows.push_back(cells);
    }
    return rows;
}

// The lines a skin prints for one cell: amount and bracket apart, "bis zu" on its own line.
QStringList printedLines(const QString& cell) {
    if (cell.startsWith("bis zu ")) return {"bis zu", cell.mid(7)};
    const int at = cell.indexOf(" (");
    return at < 0 ? QStringList{cell} : QStringList{cell.left(at), cell.mid(at + 1)};
}

TEST(DosageTables, SkinsPrintTheDocumentedCellsRowByRow) {
    const QString doc = readFile(QString(MIMBELO_SOURCE_DIR) + "/docs/products.md");
    ASSERT_FALSE(doc.isEmpty());
    // Fixed counts make a missing heading or an unread table fail, since documentedRows gives no
    // rows for either.
    const int expectedRows[] = {2, 4, 3, 2, 2, 1, 1};
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const QString svg = readFile(QString(MIMBELO_SOURCE_DIR) + QString("/assets/products-art/Table%1.svg").arg(n));
        ASSERT_FALSE(svg.isEmpty());
        const auto rows = documentedRows(doc, n);
        ASSERT_EQ(rows.size(), static_cast<size_t>(expectedRows[n - 1]));
        // Texts of the skin in document order.
        QStringList texts;
        // Matches only elements without a nested tag; text inside a tspan would be missing from
        // the list.
        QRegularExpression text("<text[^>]*>([^<]*)</text>");
        for (auto it = text.globalMatch(svg); it.hasNext();) texts << it.next().captured(1);
        QStringList expected = {"Gewicht", "(Alter)", "Einzeldosis", "Wie oft", "am Tag?", "Höchstens", "pro Tag"};
        for (const auto& row : rows) {
            ASSERT_EQ(row.size(), 4);
            for (const auto& cell : row) expected << printedLines(cell);
        }
        expected << "Abstand zwischen zwei Gaben: mindestens 6 Stunden.";
        EXPECT_EQ(texts.join(" | ").toStdString(), expected.join(" | ").toStdString());
    }
}

}  // namespace
