#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "domain/dose/DoseTables.h"
#include "platform/Node.h"

namespace ui {
class Label;

// A product's dosage table as its leaflet prints it: the header row, every
// row's four cells, the row for the child's weight marked (a red frame on a
// light red ground, its cells bold), and under it the product's interval and
// when not to use it. It shows figures only as printed; it works out none.
class DoseTable : public platform::Node {
public:
    static constexpr double WIDTH = 600;
    static constexpr std::array<const char*, 4> HEADERS = {"Gewicht (Alter)", "Einzeldosis", "Wie oft am Tag?",
                                                           "Höchstens pro Tag"};

    DoseTable();
    // `marked` is one of the product's rows, or none; `notToUse` as Limits::notToUse (empty: no line).
    void show(const dose::Product& product, const dose::Band* marked, const std::string& notToUse);

    // The printed cells of each row, header first.
    const std::vector<std::array<std::string, 4>>& cells() const { return _cells; }
    // The lines a cell is set on (row 0: the header), 0 for no such cell.
    int lineCount(size_t row, size_t column) const;
    // The index of the marked row among the product's rows; -1 for none.
    int markedRow() const { return _marked; }
    // The lines under the table: "Abstand zwischen zwei Gaben: mindestens 6 Stunden." and
    // "Nicht anwenden bei …." (when known).
    std::string footer() const;

    // The "Wie oft am Tag?" cell of a row: 3 -> "bis zu dreimal".
    static std::string timesCell(int timesPerDay);
    // A cell set on two lines where the pages break it: before its bracket ("2,5 ml\n(50 mg)"),
    // and after "bis zu" ("bis zu\ndreimal").
    static std::string brokenCell(const std::string& cell);

    const char* className() const override { return "DoseTable"; }
    double height() const override { return _height; }

private:
    std::shared_ptr<Label> cellLabel(const std::string& text, double width, bool bold);

    std::vector<std::array<std::string, 4>> _cells;
    std::vector<std::shared_ptr<Label>> _cellLabels;  // row by row
    std::shared_ptr<Label> _interval, _notToUse;
    int _marked = -1;
    double _height = 0;
};

}  // namespace ui
