#pragma once
#include <QString>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// The dosing figures the dose helper works from, read from the two documents
// compiled into the app: the products' dosage tables (docs/products.md) and the
// per-ingredient limits (docs/medicine.md). Pure parsing, no state.
namespace dose {

// Limits of one active ingredient, per kg of body weight and absolute.
struct Limits {
    std::string ingredient;  // "Ibuprofen", "Paracetamol"
    double singleMgPerKg = 0;
    double dayMgPerKg = 0;
    double dayMgMax = 0;
    double intervalHours = 0;
    // Floors without a doctor's advice; 0 where the document names none.
    int minAgeMonths = 0;
    double minKg = 0;
    // When not to give it without a doctor, as docs/medicine.md's "Nicht anwenden bei"
    // table prints it (without a final full stop); empty when the table has no row for it.
    std::string notToUse{};
};

// One row of a dosage table. Units are the product's own (ml, suppositories,
// tablets, capsules); a single dose may be a range ("1–2 Tabletten").
struct Band {
    double minKg = 0;
    double maxKg = std::numeric_limits<double>::infinity();
    double unitsMin = 0, unitsMax = 0;
    double mgMin = 0, mgMax = 0;
    int timesPerDay = 0;
    double dayUnits = 0, dayMg = 0;
    std::string weightCell, doseCell, dayCell;  // as printed
    bool minExclusive = false;  // the weight cell begins with "über": minKg itself is the row before
};

struct Product {
    int id = 0;
    std::string name;        // "Calmora Tavi Saft"
    std::string ingredient;  // "Ibuprofen"
    std::string unit;        // "ml", or the plural word of a counted form: "Zäpfchen", "Tabletten"
    double mgPerUnit = 0;
    int minAgeMonths = 0;
    double intervalHours = 0;
    std::vector<Band> bands;  // lightest first

    bool counted() const { return unit != "ml"; }
    double minKg() const { return bands.empty() ? 0 : bands.front().minKg; }
    double maxKg() const { return bands.empty() ? 0 : bands.back().maxKg; }
};

struct Catalogue {
    std::vector<Product> products;  // by id
    std::vector<Limits> limits;
    const Product* product(int id) const;
    const Limits* limitsFor(const std::string& ingredient) const;
};

// A number written with a decimal comma or point: "12,5" -> 12.5.
std::optional<double> germanNumber(const QString& text);
// "bis zu dreimal" -> 3; none for an unknown word.
std::optional<int> timesPerDay(const QString& cell);

// Parses the two documents; rows or products it cannot read are left out.
std::vector<Product> parseProducts(const QString& productsMarkdown);
// The limits table, and the "## Nicht anwenden bei" table into Limits::notToUse
// (left empty when the section is absent).
std::vector<Limits> parseLimits(const QString& medicineMarkdown);

// The catalogue of the documents compiled into the app, read once.
const Catalogue& catalogue();

}  // namespace dose
