#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "app/App.h"
#include "store/Database.h"
#include "store/WriteProblem.h"
#include "screens/baby/Baby.h"
#include "screens/base/FormScreen.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"
#include "ui/TextItem.h"
#include "support/AppFixture.h"

// What the parent sees when the stored data cannot be used at start.
namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(StartProblems, ADamagedDatabaseIsKeptAsideAndTheParentIsToldOnceWhereItLies) {
    QTemporaryDir dir;
    const QString data = dir.path() + "/data";
    const QByteArray garbage = QByteArray("Dies ist keine Datenbank. ").repeated(400);
    writeFile(data + "/app.sqlite", garbage);
    {
        AppFixture f(1080, 1920, data.toStdString());
        auto* alert = f.host->scriptedAlert();
        alert->setAnswer({false, 0});
        f.start();
        f.idle();
        const std::string copy = App::DB->damagedCopy();
        ASSERT_FALSE(copy.empty());
        EXPECT_EQ(readAll(QString::fromStdString(copy)), garbage);  // not a byte changed
        // The survey prompt and the message: the message names the copy.
        EXPECT_EQ(alert->shown(), 2);
        EXPECT_EQ(alert->lastTitle(), "Daten beschädigt");
        EXPECT_NE(alert->lastMessage().find(copy), std::string::npos) << alert->lastMessage();
        // The app works on a fresh database.
        f.go("baby", true);
        auto* baby = static_cast<Baby*>(f.manager().screenByName("baby").get());
        EXPECT_EQ(baby->face(), Baby::Face::Invitation);
        EXPECT_TRUE(App::DB->isReady());
    }
    {
        // The next start finds nothing wrong and says nothing; the copy stays.
        AppFixture f(1080, 1920, data.toStdString());
        auto* alert = f.host->scriptedAlert();
        alert->setAnswer({false, 0});
        f.start();
        f.idle();
        EXPECT_TRUE(App::DB->damagedCopy().empty());
        EXPECT_EQ(alert->shown(), 1);  // the survey prompt only
        EXPECT_EQ(QDir(data).entryList({"app.damaged-*"}, QDir::Files).size(), 1);
    }
}

TEST(StartProblems, AFolderThatCannotHoldTheDatabaseIsNamedToTheParent) {
    QTemporaryDir dir;
    // The data folder's place is taken by a file: nothing can be created there.
    const QString data = dir.path() + "/data";
    writeFile(data, "kein Ordner");
    AppFixture f(1080, 1920, data.toStdString());
    auto* alert = f.host->scriptedAlert();
    alert->setAnswer({false, 0});
    f.start();
    f.idle();
    EXPECT_FALSE(App::DB->isReady());
    EXPECT_EQ(App::DB->problemTitle(), "Speichern nicht möglich");
    EXPECT_NE(App::DB->problem().find(data.toStdString()), std::string::npos);
    EXPECT_EQ(alert->lastTitle(), "Speichern nicht möglich");
    EXPECT_EQ(readAll(data), "kein Ordner");
    // The app carries on: the sections open, and a save says why it cannot be kept.
    f.go("diary-list", true, "all");
    EXPECT_EQ(f.current(), "diary-list");
    f.go("diary-new", true, "doctor");
    auto* form = static_cast<FormScreen*>(f.manager().screenByName("diary-new").get());
    form->textRow("desc")->setText("Termin am Montag");
    ui::ListEvent save(std::string("save"));
    form->listRow("save")->dispatchEvent(save);
    f.idle();
    EXPECT_EQ(f.current(), "diary-new");
    EXPECT_EQ(alert->lastTitle(), "Nicht gespeichert");
    EXPECT_EQ(alert->lastMessage(), write_problem::saveMessage(write_problem::Kind::NotWritable));
    EXPECT_EQ(form->getTextItem("desc"), "Termin am Montag");
    EXPECT_FALSE(form->saving());
}

TEST(StartProblems, TheChildSectionOpenedRightAfterStartWaitsForTheDatabase) {
    QTemporaryDir dir;
    const QString data = dir.path() + "/data";
    QDir().mkpath(data);
    {
        // A child stored by an earlier run.
        AppFixture f(1080, 1920, data.toStdString());
        f.start();
        f.idle();
        auto st = std::make_shared<SqlStatement>("INSERT INTO baby (name, birthday) VALUES ('Mia', '1.1.2013 8:00')");
        App::DB->executeStatement(st, [](const SqlStatement&) {});
        f.idle();
    }
    AppFixture f(1080, 1920, data.toStdString());
    f.host->start();  // no waiting: the database is still opening
    ASSERT_FALSE(App::DB->isReady());
    f.manager().gotoScreen(ScreenEvent("baby", true));
    f.idle();
    auto* baby = static_cast<Baby*>(f.manager().screenByName("baby").get());
    EXPECT_NE(baby->face(), Baby::Face::Invitation);  // the child was read once the database was ready
}

}  // namespace
