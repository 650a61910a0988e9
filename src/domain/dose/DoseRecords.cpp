#include "domain/dose/DoseRecords.h"

#include <QDateTime>
#include <QString>
#include <QTime>
#include <iterator>

#include "domain/RecordDate.h"
#include "domain/Records.h"
#include "domain/baby/BabyVocabulary.h"

namespace dose {

namespace {

std::string number(double v) { return QString::number(v, 'g', 10).toStdString(); }

}  // namespace

std::vector<Child> childrenOf(const std::vector<Record>& rows) {
    std::vector<Child> children;
    for (const auto& row : rows) {
        Child c;
        c.id = QString::fromStdString(records::field(row, "id")).toInt();
        c.name = records::field(row, "name");
        if (c.name == "...") c.name.clear();
        c.birthday = records::field(row, "birthday");
        c.kg = weightKg(records::field(row, "weight"));
        children.push_back(c);
    }
    return children;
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
    fever->setParameter(0, baby::datePart(RecordDate::format(QDateTime(today, QTime(0, 0)))) + " %");
    fever->setParameter(1, baby::datePart(RecordDate::format(QDateTime(today.addDays(-1), QTime(0, 0)))) + " %");
    return fever;
}

std::vector<StatementPtr> storeStatements(const NewDose& dose, const QTimeZone& zone) {
    auto diary = std::make_shared<SqlStatement>(INSERT_DIARY);
    const std::string values[] = {"medicine", "Medikament", "", dose.date, "", "", "", "", "", "", "",
                                  dose.description, ""};
    for (int i = 0; i < static_cast<int>(std::size(values)); ++i) diary->setParameter(i, values[i]);

    auto row = std::make_shared<SqlStatement>(INSERT_DOSE);
    row->setParameter(0, static_cast<std::int64_t>(dose.child));
    row->setParameter(1, static_cast<std::int64_t>(dose.product));
    row->setParameter(2, dose.ingredient);
    row->setParameter(3, number(dose.mg));
    row->setParameter(4, number(dose.amount));
    row->setParameter(5, dose.unit);
    row->setParameter(6, isoText(dose.ms, zone));
    row->setParameter(7, dose.warning);
    return {diary, row};
}

bool storeDose(Database& db, const NewDose& dose, const QTimeZone& zone, Database::TransactionCompletion done,
               Database::Failure failed) {
    return db.executeTransaction(storeStatements(dose, zone), std::move(done), std::move(failed));
}

}  // namespace dose
