/*
 * Fills the running app's store with a fixed set of rows and picture files for backups to work on.
 * SQL goes through the app's own database as a transaction, while pictures are written straight
 * into its private folder. Both paths use App::DB or App::services(), so the fixture has to be
 * started first. The pictures are put down before the rows that name them.
 */
#pragma once
#include <QByteArray>
#include <QFile>
#include <QRandomGenerator>
#include <string>
#include <vector>

#include "app/App.h"
#include "store/Database.h"
#include "platform/services/Services.h"
#include "support/AppFixture.h"

namespace backup_test {

// Runs the statements as one transaction through the app's database and waits for it.
inline void run(AppFixture& f, const std::vector<std::pair<std::string, std::vector<std::string>>>& statements) {
    std::vector<StatementPtr> list;
    // Parameters count from 0 here and are all passed as text.
    for (const auto& [sql, params] : statements) {
        auto s = std::make_shared<SqlStatement>(sql);
        for (size_t i = 0; i < params.size(); ++i) s->setParameter(static_cast<int>(i), params[i]);
        list.push_back(s);
    }
    // The callback sets a local of this function, so idle() has to run it before the function
    // returns; the second assertion shows that it did.
    bool done = false;
    ASSERT_TRUE(App::DB->executeTransaction(list, [&](const std::vector<StatementPtr>&) { done = true; }));
    f.idle();
    ASSERT_TRUE(done);
}

// An existing picture of the same name is truncated and replaced.
inline void writePicture(const std::string& name, const QByteArray& data) {
    QFile file(QString::fromStdString(App::services().folders->privatePath(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// The same size and seed give the same bytes on each call, so a test can compare a file with
// noise(2000, 21) without keeping the data.
inline QByteArray noise(int size, quint32 seed) {
    QByteArray b(size, '\0');
    QRandomGenerator g(seed);
    for (auto& c : b) c = static_cast<char>(g.bounded(256));
    return b;
}

// Entries in all four tables with texts of every kind, pictures that do not
// compress (stored as they are) and ones that do (compressed), and one
// reference to a picture that is gone.
inline void fillAllTables(AppFixture& f) {
    writePicture("1700000000001.jpg", noise(30000, 1));
    writePicture("1700000000002.jpg", QByteArray(50000, 'x'));
    writePicture("1700000000003.jpg", noise(1000, 3));
    writePicture("1700000000004.jpg", noise(70000, 4));
    // The milestones name babies 1 and 2 as literals, so the baby rows come first and the table
    // must start empty with its id counter at the beginning. The picture 1700000000999.jpg is the
    // one without a file.
    run(f, {
               {"INSERT INTO baby (name, birthday, weight, size, picture) VALUES (?, ?, ?, ?, ?)",
                {"Lina", "3.4.2025 Morgen", "Gewicht: 3,2 kg", "Größe: 51 cm", "1700000000001.jpg"}},
               {"INSERT INTO baby (name, birthday, weight, size, picture) VALUES (?, ?, ?, ?, ?)",
                {"Ömer 😀", "1.1.2024 12:30", "", "", "1700000000002.jpg"}},
               {"INSERT INTO milestones (baby, category, type, date, description, picture) VALUES (1, ?, ?, ?, ?, ?)",
                {"first", "Erstes Lächeln", "5.5.2025 Abend", "Zeile 1\nZeile 2 \"zitiert\"", "1700000000003.jpg"}},
               {"INSERT INTO milestones (baby, category, type, date, description, picture) VALUES (2, ?, ?, ?, ?, ?)",
                {"other", "Erster Zahn", "2.2.2025 8:00", "", "1700000000999.jpg"}},
               {"INSERT INTO planner (category, type, amount, date, duration, description, picture) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)",
                {"feeding", "Stillen", "Menge: 120 ml", "24.12.2026 7:15", "Dauer: 20 Min.", "🍼 ruhig", ""}},
               {"INSERT INTO diary (category, type, temperature, date, strength, duration, pain, location, symptoms, "
                "cause, medicine, description, picture) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {"fever", "Fieber", "Temperatur: 38,5°C", "23.12.2026 Nacht", "", "", "", "", "Husten", "", "Saft",
                 "", "1700000000004.jpg"}},
               {"DELETE FROM planner WHERE id = 0", {}},
           });
}

}  // namespace backup_test
