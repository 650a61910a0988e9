#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cerrno>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/App.h"
#include "store/Database.h"
#include "store/FaultyDisk.h"
#include "store/Pump.h"
#include "store/Storage.h"
#include "store/WriteProblem.h"
#include "screens/base/ScreenManager.h"
#include "screens/diary/DiaryNew.h"
#include "support/AppFixture.h"
#include "ui/ListEvent.h"
#include "ui/ListItem.h"
#include "ui/PhotoItem.h"
#include "ui/TextItem.h"
#include "ui/Toast.h"

namespace {

using storage_test::DiskLog;
using storage_test::RecordingOps;
using storage_test::RecordingVfs;
using write_problem::Kind;

platform::BitmapPtr photo(int shade) {
    QImage img(640, 480, QImage::Format_RGB32);
    img.fill(QColor(shade % 256, 90, 200 - shade % 200));
    return std::make_shared<platform::Bitmap>(img, 640, 480);
}

// A whole app whose disk can fail: the database through the test VFS, the
// pictures through recording file operations.
struct SaveFailures : public ::testing::Test {
    DiskLog disk;
    RecordingVfs vfs{&disk};  // before the app, so that its database uses it
    RecordingOps ops{&disk};
    AppFixture f;
    DiaryNew* form = nullptr;
    platform::ScriptedAlertDialog* alert = nullptr;

    void SetUp() override {
        alert = f.host->scriptedAlert();
        alert->setAnswer({false, 0});
        f.start();
        f.idle();
        App::STORAGE->setFileOps(&ops);
        form = static_cast<DiaryNew*>(f.manager().screenByName("diary-new").get());
        f.go("diary", true);
    }
    void TearDown() override {
        if (App::STORAGE) App::STORAGE->setFileOps(nullptr);
    }

    void openForm(const std::string& text, int shade) {
        f.go("diary-new", true, "doctor");
        form->textRow("desc")->setText(text);
        form->photoRow()->setPicture(photo(shade));
    }
    void save() {
        ui::ListEvent e(std::string("save"));
        form->listRow("save")->dispatchEvent(e);
        f.idle();
    }
    std::string files(const QString& pattern) const {
        return QDir(QString::fromStdString(f.tempPath() + "/data"))
            .entryList({pattern}, QDir::Files | QDir::Hidden)
            .join(" ")
            .toStdString();
    }
    std::vector<AppFixture::Row> stored() { return f.dbRows("SELECT description, picture FROM diary ORDER BY id"); }

    // Nothing half stored, the parent told why, the form as it was and ready again.
    void expectRefused(Kind kind, const std::string& text, std::size_t rowsBefore, const std::string& picturesBefore) {
        EXPECT_EQ(f.current(), "diary-new");
        EXPECT_EQ(stored().size(), rowsBefore);
        EXPECT_EQ(files("*.jpg"), picturesBefore);
        EXPECT_EQ(files("*.part*"), "");
        EXPECT_EQ(alert->lastTitle(), "Nicht gespeichert");
        EXPECT_EQ(alert->lastMessage(), write_problem::saveMessage(kind));
        EXPECT_EQ(form->getTextItem("desc"), text);
        EXPECT_TRUE(form->getPhotoItem("picture"));
        EXPECT_FALSE(form->saving());
    }
    // The save went through whole: the record names a picture that decodes.
    void expectStored(const std::string& text, std::size_t rows) {
        EXPECT_EQ(f.current(), "diary");
        const auto all = stored();
        ASSERT_EQ(all.size(), rows);
        EXPECT_EQ(all.back().at("description"), text);
        const QImage picture(QString::fromStdString(f.tempPath() + "/data/" + all.back().at("picture")));
        EXPECT_EQ(picture.width(), Storage::IMG_WIDTH);
        EXPECT_EQ(files("*.part*"), "");
    }
};

TEST_F(SaveFailures, APictureThatCannotBeWrittenStoresNothingAndTheNextSaveSucceeds) {
    struct Case {
        const char* label;
        int steps;
        int nth;
        int error;
        long shortWrite;  // bytes a first write gets through before the disk is full, or -1
        Kind told;
    } cases[] = {
        {"no room for a new file", RecordingOps::CREATE, 0, ENOSPC, -1, Kind::DiskFull},
        {"first write: disk full", RecordingOps::WRITE, 0, ENOSPC, -1, Kind::DiskFull},
        {"short write, then disk full", 0, 0, 0, 1000, Kind::DiskFull},
        {"quota exceeded", RecordingOps::WRITE, 0, EDQUOT, -1, Kind::DiskFull},
        {"sync fails", RecordingOps::SYNC, 0, EIO, -1, Kind::Other},
        {"close reports the lost write", RecordingOps::CLOSE, 0, ENOSPC, -1, Kind::DiskFull},
        {"rename refused", RecordingOps::RENAME, 0, EACCES, -1, Kind::NotWritable},
        {"read-only file system", RecordingOps::CREATE, 0, EROFS, -1, Kind::NotWritable},
        {"folder sync fails after the rename", RecordingOps::SYNC_FOLDER, 0, EIO, -1, Kind::Other},
    };
    std::size_t rows = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string text = std::string("Kinderarzt: ") + c.label;
        openForm(text, int(rows) * 20);
        const std::string before = files("*.jpg");
        if (c.shortWrite >= 0) ops.shortWriteAt(c.shortWrite);
        else ops.failAt(c.steps, c.nth, c.error);
        const int failuresBefore = ops.failures();
        save();
        EXPECT_GT(ops.failures(), failuresBefore);
        expectRefused(c.told, text, rows, before);

        // A second tap while the disk is still full: refused again, still nothing half stored.
        if (c.shortWrite >= 0) ops.shortWriteAt(0);
        else ops.failAt(c.steps, c.nth, c.error);
        save();
        expectRefused(c.told, text, rows, before);

        // Space freed: "Speichern" works again and stores the record with its photo.
        ops.heal();
        save();
        expectStored(text, ++rows);
    }
}

TEST_F(SaveFailures, AStatementThatCannotBeWrittenKeepsTheFormAndLeavesNoPictureBehind) {
    const std::string text = "Impfung, zweite Dosis";
    openForm(text, 10);
    vfs.failWrites();
    save();
    EXPECT_GT(vfs.failures, 0);
    // The picture written for it is gone again: no record names it.
    expectRefused(Kind::DiskFull, text, 0, "");
    // The log keeps the database's own line.
    save();
    expectRefused(Kind::DiskFull, text, 0, "");

    vfs.heal();
    save();
    expectStored(text, 1);
    EXPECT_EQ(files("*.jpg"), stored().back().at("picture"));
}

// Power cut at every point of a run of saves: whatever the disk holds
// afterwards, every save reported done is there and every picture a record
// names decodes whole.
TEST(PowerLoss, EverySaveReportedDoneSurvivesACutAtAnyPoint) {
    DiskLog disk;
    QTemporaryDir scratch;
    std::string dataDir;
    {
        RecordingVfs vfs(&disk);
        RecordingOps ops(&disk);
        AppFixture f;
        dataDir = QDir(QString::fromStdString(f.tempPath() + "/data")).absolutePath().toStdString();
        f.start();
        f.idle();
        App::STORAGE->setFileOps(&ops);
        auto* form = static_cast<DiaryNew*>(f.manager().screenByName("diary-new").get());
        f.go("diary", true);
        for (int i = 0; i < 8; ++i) {
            f.go("diary-new", true, i % 3 ? "doctor" : "fever");
            form->textRow("desc")->setText("Eintrag " + std::to_string(i));
            if (i != 4) form->photoRow()->setPicture(photo(i * 30));
            ui::ListEvent e(std::string("save"));
            form->listRow("save")->dispatchEvent(e);
            f.idle();
            ASSERT_EQ(f.current(), "diary");
            disk.mark("Eintrag " + std::to_string(i));
        }
        App::STORAGE->setFileOps(nullptr);
    }
    const std::size_t total = disk.size();
    ASSERT_GT(total, 8u * 8);

    // Every cut point with all unsynced writes lost, then random cut points
    // where each unsynced write may or may not have reached the disk.
    std::vector<std::pair<std::size_t, std::uint32_t>> cuts;
    for (std::size_t cut = 0; cut <= total; ++cut) cuts.emplace_back(cut, 0);
    std::mt19937 random(20261224);
    for (int run = 0; run < 200; ++run) cuts.emplace_back(random() % (total + 1), random() | 1);

    for (const auto& [cut, seed] : cuts) {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " of " + std::to_string(total) + " operations, seed " +
                     std::to_string(seed));
        const std::string out = scratch.path().toStdString() + "/cut";
        const auto done = disk.replay(cut, dataDir, out, seed);

        platform::MainQueue queue;
        platform::StreamLog log(scratch.path().toStdString() + "/log.txt");
        Database db(queue, log, out);
        db.connect();
        storage_test::pump(queue);
        ASSERT_TRUE(db.isReady());
        ASSERT_TRUE(db.damagedCopy().empty());
        std::vector<Record> rows;
        db.query("SELECT description, picture FROM diary", [&](const SqlStatement& s) { rows = s.rows(); });
        storage_test::pump(queue);

        for (const auto& entry : done) {
            const bool present = std::any_of(rows.begin(), rows.end(),
                                             [&](const Record& r) { return r.at("description") == entry; });
            EXPECT_TRUE(present) << entry << " was reported saved";
        }
        for (const auto& r : rows) {
            if (r.at("picture").empty()) continue;
            const QImage picture(QString::fromStdString(out + "/" + r.at("picture")));
            EXPECT_EQ(picture.width(), Storage::IMG_WIDTH) << r.at("picture") << " of " << r.at("description");
        }
        QDir(QString::fromStdString(out)).removeRecursively();
    }
}

}  // namespace

// The note "Eintrag gespeichert" comes only once the store has reported the
// record written: never for a refused save, never while the write is pending.
TEST_F(SaveFailures, TheNoteSaysSavedOnlyOnceTheStoreHasTheRecord) {
    const auto& toast = f.manager().toast();
    // Completions delivered, no frame run: the note is seen before it fades.
    const auto deliver = [&] {
        while (f.host->queue().busy()) {
            f.host->queue().waitForWork(50);
            f.drain();
        }
    };
    const auto tapSave = [&] {
        ui::ListEvent e(std::string("save"));
        form->listRow("save")->dispatchEvent(e);
    };

    openForm("refused", 10);
    ops.failAt(RecordingOps::CREATE, 0, ENOSPC);
    tapSave();
    deliver();
    expectRefused(Kind::DiskFull, "refused", 0, files("*.jpg"));
    EXPECT_FALSE(toast->showing());
    EXPECT_EQ(toast->text(), "");

    f.hold();
    tapSave();
    f.drain();
    f.ticks(5);
    EXPECT_FALSE(toast->showing());  // written perhaps, but not yet reported
    EXPECT_EQ(f.current(), "diary-new");
    f.host->queue().setHeld(false);
    deliver();
    EXPECT_TRUE(toast->showing());
    EXPECT_EQ(toast->text(), "Eintrag gespeichert");
    EXPECT_EQ(toast->parent(), f.manager().container().get());
    expectStored("refused", 1);

    // It blocks nothing and goes by itself.
    EXPECT_FALSE(toast->mouseEnabled());
    f.idle();
    EXPECT_FALSE(toast->showing());
    EXPECT_EQ(toast->parent(), nullptr);
}
