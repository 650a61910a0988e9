#pragma once
#include <QDate>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/LocalZone.h"
#include "domain/dose/DoseRules.h"
#include "store/Database.h"
#include "store/Record.h"

// What the dose helper reads and writes: the children it doses for and their
// weight, their doses in the table `doses`, the fever entries its time line
// shows, and a new dose stored with its diary entry (and the texts of both) as
// one transaction.
namespace dose {

// A dose's diary entry, every column of the diary in order.
constexpr const char* INSERT_DIARY =
    "INSERT INTO diary (category, type, temperature, date, strength, duration, pain, location, symptoms, cause, "
    "medicine, description, picture) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// The dose, naming the diary entry inserted just before it.
constexpr const char* INSERT_DOSE =
    "INSERT INTO doses (child, product, ingredient, amount_mg, amount, unit, time, warning, diary) "
    "VALUES(?, ?, ?, ?, ?, ?, ?, ?, last_insert_rowid())";
// The child's doses whose diary entry still exists, with their moment in seconds.
constexpr const char* SELECT_DOSES =
    "SELECT doses.product, doses.ingredient, doses.amount_mg, doses.amount, doses.unit, "
    "unixepoch(doses.time) AS at FROM doses JOIN diary ON diary.id = doses.diary WHERE doses.child = ?";
constexpr const char* SELECT_CHILDREN = "SELECT id, name, birthday, weight FROM baby ORDER BY id";
// A child's weight in its profile, as the child forms store it.
constexpr const char* UPDATE_WEIGHT = "UPDATE baby SET weight = ? WHERE id = ?";
StatementPtr updateWeight(int childId, double kg);

// A child profile as the dose helper needs it; a name left "..." reads as none.
struct Child {
    int id = 0;
    std::string name, birthday;
    std::optional<double> kg;
};
std::vector<Child> childrenOf(const std::vector<Record>& rows);

// A stored dose: what the totals count, and its amount as the time line labels it.
struct StoredDose {
    Given given;
    std::string label;  // "2,5 ml"
};
StatementPtr selectDoses(int childId);
std::vector<StoredDose> storedDoses(const std::vector<Record>& rows);

// The fever entries of `today` and the day before: the days the time line can show.
StatementPtr selectFever(const QDate& today);

// The diary entry of a dose of a product: "Calmora Tavi Saft: 2,5 ml (100 mg) für Lena", without
// a product "Anderes Medikament (Paracetamol): 120 mg für Lena"; a last line when it was stored
// despite a warning.
std::string diaryDescription(const Product* product, const std::string& ingredient, double amount,
                             const std::string& childName, bool warned);
// The diary entry of another medicine: "Fiebersaft (Paracetamol): 5 ml für Tom", without a name
// "Anderes Medikament (Paracetamol): …", for another ingredient the name alone; a last line when it
// was recorded despite a warning.
std::string otherDescription(const std::string& name, const std::string& ingredient, double amount,
                             const std::string& unit, const std::string& childName, bool warned);
// The warning column of a dose recorded under a warning: the state line and the notes shown, one a line.
std::string shownText(const std::string& line, const std::vector<std::string>& notes);

// A dose to store, with its diary entry.
struct NewDose {
    int child = 0;
    int product = 0;  // 0: another medicine
    std::string ingredient;
    double mg = 0;
    double amount = 0;  // in `unit`
    std::string unit;   // the product's unit, "mg" for another medicine
    std::int64_t ms = 0;
    std::string warning;      // the warnings shown, one a line; empty for none
    std::string date;         // the diary entry's record date text
    std::string description;  // the diary entry's description
};
// The diary entry's statement, then the dose's; the moment as ISO 8601 text in `zone`.
std::vector<StatementPtr> storeStatements(const NewDose& dose, const LocalZone& zone);
// Runs both as one transaction: either the dose and its diary entry are stored
// or neither is. Returns what Database::executeTransaction returns.
bool storeDose(Database& db, const NewDose& dose, const LocalZone& zone, Database::TransactionCompletion done,
               Database::Failure failed = {});

}  // namespace dose
