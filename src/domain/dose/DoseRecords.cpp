/*
 * Turns database rows into children and stored doses, and builds the statements that change a
 * weight or add a dose. The select functions only prepare a query; running it and passing its rows
 * to the matching converter is left to the caller. A new dose goes through storeStatements, whose
 * two inserts storeDose hands to the database as one transaction. Its texts must already be in
 * NewDose, because storing copies them as they are.
 */
#include "domain/dose/DoseRecords.h"

#include <QDateTime>
#include <QString>
#include <QTime>
#include <iterator>

#include "domain/RecordDate.h"
#include "domain/Records.h"
#include "domain/baby/BabyVocabulary.h"
#include "domain/dose/OtherMedicine.h"

namespace dose {

namespace {

// Up to ten significant digits with a dot as decimal sign whatever the locale, so 2.5 becomes
// "2.5" and 100 becomes "100".
std::string number(double v) { return QString::number(v, 'g', 10).toStdString(); }

}  // namespace

std::vector<Child> childrenOf(const std::vector<Record>& rows) {
    std::vector<Child> children;
    for (const auto& row : rows) {
        Child c;
        // toInt yields 0 for text that is not a number.
        c.id = QString::fromStdString(records::field(row, "id")).toInt();
        c.name = records::field(row, "name");
        if (c.name == "...") c.name.clear();
        c.birthday = records::field(row, "birthday");
        c.kg = baby::weightKg(records::field(row, "weight"));
        children.push_back(c);
    }
    return children;
}

StatementPtr updateWeight(int childId, double kg) {
    auto st = std::make_shared<SqlStatement>(UPDATE_WEIGHT);
    st->setParameter(0, baby::profileWeight(kg));
    st->setParameter(1, static_cast<std::int64_t>(childId));
    return st;
}

StatementPtr selectDoses(int childId) {
    auto st = std::make_shared<SqlStatement>(SELECT_DOSES);
    st->setParameter(0, static_cast<std::int64_t>(childId));
    return st;
}

std::vector<StoredDose> storedDoses(const std::vector<Record>& rows) {
    std::vector<StoredDose> doses;
    for (const auto& row : rows) {
        StoredDose s;
        // The query delivers whole seconds, while Given counts milliseconds.
        s.given.ms = QString::fromStdString(records::field(row, "at")).toLongLong() * 1000;
        s.given.ingredient = records::field(row, "ingredient");
        s.given.mg = QString::fromStdString(records::field(row, "amount_mg")).toDouble();
        const std::string unit = records::field(row, "unit");
        s.label = amountText(QString::fromStdString(records::field(row, "amount")).toDouble(), unit);
        doses.push_back(s);
    }
    return doses;
}

StatementPtr selectFever(const QDate& today) {
    auto fever = std::make_shared<SqlStatement>(
        "SELECT date, temperature FROM diary WHERE category = 'fever' AND (date LIKE ? OR date LIKE ?)");
    // Each pattern is the day's date part, a blank and a wildcard, so it matches every time of
    // that day. Midnight only serves to form a full QDateTime; datePart is applied to the
    // formatted text.
    fever->setParameter(0, baby::datePart(RecordDate::format(QDateTime(today, QTime(0, 0)))) + " %");
    fever->setParameter(1, baby::datePart(RecordDate::format(QDateTime(today.addDays(-1), QTime(0, 0)))) + " %");
    return fever;
}

std::string diaryDescription(const Product* product, const std::string& ingredient, double amount,
                             const std::string& childName, bool warned) {
    std::string text = product ? product->name : std::string(OTHER_MEDICINE) + " (" + ingredient + ")";
    text += ": " + amountCaption(amount, product);
    if (!childName.empty()) text += " für " + childName;
    if (warned) text += "\nTrotz Warnhinweis eingetragen.";
    return text;
}

std::string otherDescription(const std::string& name, const std::string& ingredient, double amount,
                             const std::string& unit, const std::string& childName, bool warned) {
    std::string text = name.empty() ? std::string(OTHER_MEDICINE) : name;
    // The comparison is exact, including case; only that one ingredient text leaves out the
    // brackets.
    if (ingredient != OTHER_INGREDIENT) text += " (" + ingredient + ")";
    text += ": " + amountText(amount, unit);
    if (!childName.empty()) text += " für " + childName;
    if (warned) text += "\nTrotz Warnhinweis eingetragen.";
    return text;
}

std::string shownText(const std::string& line, const std::vector<std::string>& notes) {
    std::string text = line;
    // The break goes in only once there is text, so an empty state line with two notes gives two
    // lines and no blank one at the top.
    for (const auto& n : notes) text += (text.empty() ? "" : "\n") + n;
    return text;
}

// The diary insert must stay first and directly before the dose insert, which takes its diary id
// from last_insert_rowid().
std::vector<StatementPtr> storeStatements(const NewDose& dose, const LocalZone& zone) {
    auto diary = std::make_shared<SqlStatement>(INSERT_DIARY);
    // One value per placeholder of INSERT_DIARY, in its column order: the seven blanks after the
    // date run from strength to medicine, and the last one is the picture. A new column needs its
    // value at the same position.
    const std::string values[] = {"medicine", "Medikament", "", dose.date, "", "", "", "", "", "", "",
                                  dose.description, ""};
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) diary->setParameter(i, values[i]);

    auto row = std::make_shared<SqlStatement>(INSERT_DOSE);
    row->setParameter(0, static_cast<std::int64_t>(dose.child));
    // Stays 0 for another medicine.
    row->setParameter(1, static_cast<std::int64_t>(dose.product));
    row->setParameter(2, dose.ingredient);
    row->setParameter(3, number(dose.mg));
    row->setParameter(4, number(dose.amount));
    row->setParameter(5, dose.unit);
    row->setParameter(6, isoText(dose.ms, zone));
    row->setParameter(7, dose.warning);
    return {diary, row};
}

bool storeDose(Database& db, const NewDose& dose, const LocalZone& zone, Database::TransactionCompletion done,
               Database::Failure failed) {
    return db.executeTransaction(storeStatements(dose, zone), std::move(done), std::move(failed));
}

}  // namespace dose
