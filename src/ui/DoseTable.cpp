/*
 * Draws a dose table for one product, with a header, a row for each band and footer sentences
 * below. show() rebuilds everything on each call: it gathers the cell texts, lays out labels to
 * learn the row heights, draws the frame, lines and marked row from those heights, and adds the
 * footer. Row 0 is the header throughout, so band i sits in row i + 1. The texts are kept in
 * _cells as given for the bands, while line breaks are added only for the labels.
 */
#include "ui/DoseTable.h"

#include <algorithm>

#include "domain/Shown.h"
#include "domain/dose/DoseRules.h"
#include "ui/Label.h"
#include "ui/Style.h"
#include "ui/TextStyle.h"

namespace ui {

namespace {
constexpr std::array<double, 4> COLUMNS = {160, 158, 120, 162};  // widths, WIDTH in all
constexpr double PAD_X = 8, PAD_Y = 10;  // a cell's text from its edges
constexpr double FRAME = 2;               // the hairline around the table
constexpr double MARK_EDGE = 3;           // the red frame of the marked row
constexpr double RADIUS = 18;
constexpr double FOOTER_GAP = 12;
}  // namespace

DoseTable::DoseTable() {
    setName("doseTable");
    setMouseChildren(false);
}

// The empty first word lets the count serve as index: 3 gives "bis zu dreimal", 7 gives "bis zu
// 7-mal".
std::string DoseTable::timesCell(int timesPerDay) {
    static const char* const words[] = {"", "einmal", "zweimal", "dreimal", "viermal", "fünfmal", "sechsmal"};
    if (timesPerDay >= 1 && timesPerDay <= 6) return std::string("bis zu ") + words[timesPerDay];
    return "bis zu " + std::to_string(timesPerDay) + "-mal";
}

// Turns one space into a line break, preferably the one before a bracket: "A (B)" becomes
// "A\n(B)". Otherwise "bis zu dreimal" breaks at index 6, the space after "zu". Other texts stay
// as they are.
std::string DoseTable::brokenCell(const std::string& cell) {
    auto at = cell.find(" (");
    if (at == std::string::npos && cell.rfind("bis zu ", 0) == 0) at = 6;
    if (at == std::string::npos) return cell;
    return cell.substr(0, at) + "\n" + cell.substr(at + 1);
}

// Empty until show() has run, as the labels do not exist before.
std::string DoseTable::footer() const {
    std::string text = _interval ? _interval->text() : std::string();
    if (_notToUse && !_notToUse->text().empty()) text += "\n" + _notToUse->text();
    return text;
}

int DoseTable::lineCount(size_t row, size_t column) const {
    const size_t i = row * COLUMNS.size() + column;
    // The labels lie row by row, so row 2, column 1 is 2 * 4 + 1 = 9. Without the column check,
    // column 4 would read the next row's first cell.
    return column < COLUMNS.size() && i < _cellLabels.size() ? _cellLabels[i]->numLines() : 0;
}

std::shared_ptr<Label> DoseTable::cellLabel(const std::string& text, double width, bool bold) {
    auto label = std::make_shared<Label>(style::body(20).multiline().bold(bold));
    label->setWidth(width - 2 * PAD_X);
    label->setText(text);
    label->setMouseEnabled(false);
    return label;
}

void DoseTable::show(const dose::Product& product, const dose::Band* marked, const std::string& notToUse) {
    removeChildren();
    auto& g = graphics();
    g.clear();
    _cells.clear();
    _cellLabels.clear();
    _marked = -1;
    _cells.push_back({brokenCell(HEADERS[0]), HEADERS[1], HEADERS[2], HEADERS[3]});
    for (size_t i = 0; i < product.bands.size(); ++i) {
        const auto& band = product.bands[i];
        _cells.push_back({band.weightCell, band.doseCell, timesCell(band.timesPerDay), band.dayCell});
        // Compared by address: marked must point into this product's own bands. Null or a copy
        // with equal values marks nothing.
        if (&band == marked) _marked = static_cast<int>(i);
    }

    // The cells, row by row; each row as tall as its tallest cell.
    std::vector<double> tops, heights;
    double y = FRAME;
    for (size_t r = 0; r < _cells.size(); ++r) {
        const bool bold = r == 0 || static_cast<int>(r) - 1 == _marked;
        double x = 0, tallest = 0;
        std::vector<std::shared_ptr<Label>> row;
        for (size_t c = 0; c < COLUMNS.size(); ++c) {
            // The header is taken as stored, since its first cell was broken above and the others
            // are to stay whole.
            auto label = cellLabel(r == 0 ? _cells[r][c] : brokenCell(_cells[r][c]), COLUMNS[c], bold);
            label->setPosition(x + PAD_X, y + PAD_Y);
            tallest = std::max(tallest, label->textHeight());
            row.push_back(label);
            x += COLUMNS[c];
        }
        tops.push_back(y);
        // A tallest text of 48 makes the row 68 high, so after a header at y 2 the next row starts
        // at 70.
        heights.push_back(tallest + 2 * PAD_Y);
        y += heights.back();
        for (auto& label : row) {
            addChild(label);
            // The order of adding is what lineCount() relies on.
            _cellLabels.push_back(label);
        }
    }
    const double tableHeight = y + FRAME;

    g.fillRoundRect({0, 0, WIDTH, tableHeight}, RADIUS, platform::Fill::solid(style::HAIRLINE));
    // The smaller white shape leaves the hairline colour visible as a border of width FRAME.
    g.fillRoundRect({FRAME, FRAME, WIDTH - 2 * FRAME, tableHeight - 2 * FRAME}, RADIUS - FRAME,
                    platform::Fill::solid(style::WHITE));
    // The header row on cream, its lower corners square.
    g.fillRoundRect({FRAME, FRAME, WIDTH - 2 * FRAME, heights[0]}, RADIUS - FRAME, platform::Fill::solid(style::CREAM));
    // Covers the lower half, and with it the rounded corners, as long as that half is at least as
    // high as the radius of 16.
    g.fillRect({FRAME, FRAME + heights[0] / 2, WIDTH - 2 * FRAME, heights[0] / 2}, platform::Fill::solid(style::CREAM));
    for (size_t r = 1; r < tops.size(); ++r) g.line({FRAME, tops[r]}, {WIDTH - FRAME, tops[r]}, 1.5, style::HAIRLINE);
    double x = 0;
    // Stops before the last column, so lines fall at 160, 318 and 438 and none on the right edge.
    for (size_t c = 0; c + 1 < COLUMNS.size(); ++c) {
        x += COLUMNS[c];
        g.line({x, FRAME}, {x, tableHeight - FRAME}, 1.5, style::HAIRLINE);
    }
    if (_marked >= 0) {
        const size_t r = static_cast<size_t>(_marked) + 1;
        // One unit taller at both ends to cover the row lines. Drawn after all lines, it also
        // hides the column lines inside the row.
        const platform::Rect band{FRAME, tops[r] - 1, WIDTH - 2 * FRAME, heights[r] + 2};
        g.fillRoundRect(band, 10, platform::Fill::solid(style::BRAND_RED));
        const platform::Rect inner{band.x + MARK_EDGE, band.y + MARK_EDGE, band.w - 2 * MARK_EDGE,
                                   band.h - 2 * MARK_EDGE};
        g.fillRoundRect(inner, 8, platform::Fill::solid(style::WHITE));
        // The tint is translucent and needs the solid white beneath it.
        g.fillRoundRect(inner, 8, platform::Fill::solid(style::BRAND_RED, 0.1));
    }

    y = tableHeight + FOOTER_GAP;
    _interval = std::make_shared<Label>(style::body(22).multiline());
    _interval->setWidth(WIDTH);
    _interval->setMouseEnabled(false);
    // Only exactly 1 takes the singular; 1.5 reads "Stunden".
    _interval->setText("Abstand zwischen zwei Gaben: mindestens " + shown::decimal(product.intervalHours) +
                       (product.intervalHours == 1 ? " Stunde." : " Stunden."));
    _interval->setPosition(0, y);
    addChild(_interval);
    y += _interval->textHeight();
    // Made anew even when there is nothing to say, so that footer() cannot return the previous
    // product's sentence.
    _notToUse = std::make_shared<Label>(style::body(22).multiline());
    _notToUse->setWidth(WIDTH);
    _notToUse->setMouseEnabled(false);
    if (!notToUse.empty()) {
        _notToUse->setText("Nicht anwenden bei " + notToUse + ".");
        _notToUse->setPosition(0, y + 4);
        addChild(_notToUse);
        y += 4 + _notToUse->textHeight();
    }
    // Ends below the last footer text actually added.
    _height = y;
}

}  // namespace ui
