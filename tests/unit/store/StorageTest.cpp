/*
 * Tests how pictures are scaled, encoded, named, stored, loaded and cleaned up, and into which
 * kinds write errors are sorted. The fixture gives each test fresh folders and a clock that moves
 * only when told, so file names can be predicted to the millisecond. Saving returns its result
 * directly, while loading delivers through the queue, which the test has to pump on its own
 * thread. For disk failures a test puts recording file operations in place of the usual ones, then
 * compares the folder with its state before.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include <cerrno>

#include "store/FaultyDisk.h"
#include "store/Pump.h"
#include "store/WriteProblem.h"
#include "store/Storage.h"
#include "platform/MainQueue.h"
#include "platform/services/Clock.h"
#include "platform/services/Folders.h"

using storage_test::pump;

namespace {

constexpr std::int64_t NOW = 1'712'131'200'123;  // 3 April 2024, with milliseconds

QImage solid(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The stated size equals the pixel size, so one unit is one pixel.
platform::Bitmap bitmapOf(const QImage& image) { return platform::Bitmap(image, image.width(), image.height()); }

// Compares each channel by itself, because JPEG is lossy and shifts colours a little; alpha is
// ignored.
bool near(QRgb actual, QColor expected, int tolerance) {
    return std::abs(qRed(actual) - expected.red()) <= tolerance &&
           std::abs(qGreen(actual) - expected.green()) <= tolerance &&
           std::abs(qBlue(actual) - expected.blue()) <= tolerance;
}

class StorageTest : public ::testing::Test {
protected:
    StorageTest()
        : folders(privateDir.path().toStdString(), documentsDir.path().toStdString()),
          clock(NOW),
          storage(queue, folders, clock) {}

    QString privatePath(const std::string& name) const { return QString::fromStdString(folders.privatePath(name)); }
    QStringList privateFiles() const { return QDir(privateDir.path()).entryList(QDir::Files, QDir::Name); }

    // Members are built in this order: the folders need the temporary paths, and the storage needs
    // queue, folders and clock. It must stay last, so that it is also destroyed before them.
    QTemporaryDir privateDir;
    QTemporaryDir documentsDir;
    platform::Folders folders;
    platform::ManualClock clock;
    platform::MainQueue queue;
    Storage storage;
};

struct SizeCase {
    int width, height;
    int storedWidth, storedHeight;
};

TEST_F(StorageTest, StoredPicturesAre800WideWithTheHeightCut) {
    // The height is source height times 800 / width, cut to a whole number. 1001 * 800 / 1000 is
    // 800.8, so the expected 800 tells cutting from rounding, which would give 801.
    const std::vector<SizeCase> cases = {
        {3264, 2448, 800, 600},   // landscape photo
        {2448, 3264, 800, 1066},  // portrait: 1066.67
        {400, 300, 800, 600},     // scaled up
        {800, 1, 800, 1},
        {1000, 1001, 800, 800},   // 800.8
        {640, 921, 800, 1151},    // 1151.25
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // A new millisecond for each save, so that each case gets its name straight from the
        // clock.
        clock.advance(1);
        const std::string name = storage.saveImage(bitmapOf(solid(c.width, c.height, Qt::darkGreen)));
        ASSERT_FALSE(name.empty());
        QImageReader reader(privatePath(name));
        EXPECT_EQ(reader.format(), "jpeg");
        EXPECT_EQ(reader.size(), QSize(c.storedWidth, c.storedHeight));
    }
}

TEST_F(StorageTest, TransparentPartsBecomeWhite) {
    // Left half transparent, right half opaque red, a half-transparent blue band at the bottom.
    QImage source(400, 300, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be filled before anything is painted on
    // it.
    source.fill(Qt::transparent);
    QPainter painter(&source);
    painter.fillRect(200, 0, 200, 200, Qt::red);
    painter.fillRect(0, 200, 400, 100, QColor(0, 0, 255, 128));
    painter.end();

    const QImage canvas = Storage::encodeCanvas(source);
    EXPECT_FALSE(canvas.hasAlphaChannel());
    // The 400 x 300 source is doubled, so canvas point (100, 100) shows source point (50, 50) in
    // the transparent part, and (700, 100) shows (350, 50) in the red one.
    EXPECT_EQ(canvas.pixel(100, 100), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.pixel(700, 100), qRgb(255, 0, 0));
    // Blue with alpha 128 over white leaves 255 - 128 = 127 of red and green and the full 255 of
    // blue.
    EXPECT_TRUE(near(canvas.pixel(100, 550), QColor(127, 127, 255), 2));

    // The same after JPEG encoding and decoding of the stored file.
    const QImage stored(privatePath(storage.saveImage(bitmapOf(source))));
    ASSERT_FALSE(stored.isNull());
    // The tolerances are wider than on the canvas, as the stored file has been through JPEG.
    EXPECT_TRUE(near(stored.pixel(100, 100), Qt::white, 6));
    EXPECT_TRUE(near(stored.pixel(700, 100), Qt::red, 12));
    EXPECT_TRUE(near(stored.pixel(100, 550), QColor(127, 127, 255), 12));
}

TEST_F(StorageTest, ScalingIsSmoothed) {
    // Four source columns to each stored pixel, one of them white: a smoothed
    // scale averages them to a dark grey; picking one source pixel, or blending
    // only the two nearest, gives black or white.
    QImage stripes(3200, 2400, QImage::Format_RGB32);
    for (int x = 0; x < stripes.width(); ++x) {
        const QRgb colour = x % 4 == 3 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        for (int y = 0; y < stripes.height(); ++y) stripes.setPixel(x, y, colour);
    }
    const QImage canvas = Storage::encodeCanvas(stripes);
    ASSERT_EQ(canvas.size(), QSize(800, 600));
    // One white column in four averages 255 / 4, about 64. The points lie near two corners and in
    // the middle, so the whole area has to be smoothed.
    for (const QPoint p : {QPoint(10, 10), QPoint(401, 300), QPoint(790, 590)})
        EXPECT_NEAR(qGray(canvas.pixel(p)), 64, 12) << p.x() << "," << p.y();
}

TEST_F(StorageTest, PictureNamesAreMillisecondsAndNeverReplaceAStoredPicture) {
    struct Case {
        const char* label;
        std::vector<std::int64_t> existing;  // files already in the folder
        std::vector<std::string> names;      // names given to three saves within one millisecond
    };
    // The clock stands still, so each save takes the next free millisecond. With ...124 taken, the
    // first save gets ...123, the second skips to ...125 and the third gets ...126.
    const std::vector<Case> cases = {
        {"empty folder", {}, {"1712131200123.jpg", "1712131200124.jpg", "1712131200125.jpg"}},
        {"name taken", {NOW}, {"1712131200124.jpg", "1712131200125.jpg", "1712131200126.jpg"}},
        {"later name taken", {NOW + 1}, {"1712131200123.jpg", "1712131200125.jpg", "1712131200126.jpg"}},
    };
    const std::vector<QColor> colours = {Qt::red, Qt::green, Qt::blue};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The cases share one storage, so the folder is emptied between them. That the second case
        // starts at ...124 again shows that names depend on the files present, not on names given
        // earlier.
        for (const QString& f : privateFiles()) QFile::remove(privateDir.filePath(f));
        for (std::int64_t ms : c.existing) {
            QFile f(privatePath(std::to_string(ms) + ".jpg"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("older picture");
        }
        std::vector<std::string> names;
        for (const QColor& colour : colours) names.push_back(storage.saveImage(bitmapOf(solid(400, 300, colour))));
        EXPECT_EQ(names, c.names);

        // Each picture kept its own content, and nothing but pictures is left in the folder.
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_TRUE(near(QImage(privatePath(names[i])).pixel(400, 300), colours[i], 12)) << names[i];
        for (std::int64_t ms : c.existing) {
            QFile f(privatePath(std::to_string(ms) + ".jpg"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "older picture");
        }
        // A leftover temporary file would raise this count.
        EXPECT_EQ(privateFiles().size(), c.existing.size() + names.size());
    }
}

TEST_F(StorageTest, TempPictureIsReplacedByTheNextReport) {
    const std::string expected = QDir(documentsDir.path()).absoluteFilePath("picture.jpg").toStdString();
    EXPECT_EQ(storage.saveTempImage(bitmapOf(solid(3264, 2448, Qt::red))), expected);
    // The second save must return the same path, with the new picture in place of the old.
    EXPECT_EQ(storage.saveTempImage(bitmapOf(solid(400, 300, Qt::blue))), expected);

    const QImage stored(QString::fromStdString(expected));
    EXPECT_EQ(stored.size(), QSize(800, 600));
    EXPECT_TRUE(near(stored.pixel(400, 300), Qt::blue, 12));
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(documentsDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"picture.jpg"});
    EXPECT_TRUE(privateFiles().isEmpty());
}

TEST_F(StorageTest, LoadImageDeliversOnTheUiThreadOnePixelPerUnit) {
    const std::string name = storage.saveImage(bitmapOf(solid(2448, 3264, Qt::red)));
    platform::BitmapPtr loaded;
    std::thread::id deliveredOn;
    storage.loadImage(name, [&](platform::BitmapPtr bitmap) {
        loaded = std::move(bitmap);
        deliveredOn = std::this_thread::get_id();
    });
    EXPECT_FALSE(loaded);  // never synchronously
    // The callback runs inside the pump, and so on this thread, whichever thread did the decoding.
    pump(queue);

    ASSERT_TRUE(loaded);
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    // 3264 * 800 / 2448 is 1066.67, cut to 1066. The bitmap's own width and height must be the
    // same numbers.
    EXPECT_EQ(loaded->image().size(), QSize(800, 1066));
    EXPECT_EQ(loaded->width(), 800);
    EXPECT_EQ(loaded->height(), 1066);
    EXPECT_TRUE(near(loaded->image().pixel(400, 500), Qt::red, 12));
}

TEST_F(StorageTest, LoadImageOfAMissingOrBrokenFileNeverCallsBack) {
    QFile broken(privatePath("1712131200000.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    // Closing flushes the text, so that the load finds the broken content and not an empty file.
    broken.close();

    int callbacks = 0;
    // A name without a file, a file that is no picture, and an empty name.
    for (const char* reference : {"1712131299999.jpg", "1712131200000.jpg", ""})
        storage.loadImage(reference, [&](platform::BitmapPtr) { ++callbacks; });
    pump(queue);
    EXPECT_EQ(callbacks, 0);
    // Failed loads have to leave the queue as well, or the pump would run into its deadline.
    EXPECT_FALSE(queue.busy());
}

}  // namespace

namespace {

// The order in which a picture reaches the disk, and what a failure at each
// step leaves: never a file under the final name, never a temporary one.
TEST_F(StorageTest, APictureIsSyncedBeforeItsNameAppearsAndAFailedWriteLeavesNoFile) {
    storage_test::DiskLog disk;
    storage_test::RecordingOps ops(&disk);
    storage.setFileOps(&ops);
    const auto saved = storage.storeImage(bitmapOf(solid(400, 300, Qt::blue)));
    ASSERT_TRUE(saved.ok());
    using Op = storage_test::DiskLog::Op;
    std::vector<Op::Kind> kinds;
    // Neighbouring operations of one kind are merged, as the number of writes does not matter
    // here, only the order of the steps.
    for (const auto& op : disk.ops())
        if (kinds.empty() || kinds.back() != op.kind) kinds.push_back(op.kind);
    EXPECT_EQ(kinds, (std::vector<Op::Kind>{Op::Create, Op::Write, Op::Sync, Op::Rename, Op::SyncFolder}));
    // Index 3 counts the unmerged operations, so it is the rename only while the picture goes out
    // in a single write.
    EXPECT_EQ(disk.ops()[3].to, privatePath(saved.name).toStdString());

    // Holds the picture saved above, so the comparison also shows that a failed save does not harm
    // older ones.
    const QStringList before = privateFiles();
    for (int step : {storage_test::RecordingOps::CREATE, storage_test::RecordingOps::WRITE,
                     storage_test::RecordingOps::SYNC, storage_test::RecordingOps::CLOSE,
                     storage_test::RecordingOps::RENAME, storage_test::RecordingOps::SYNC_FOLDER}) {
        SCOPED_TRACE(step);
        // 0 fails the next operation of this kind, once, after which the step disarms itself.
        // SYNC_FOLDER follows the rename in the order checked above, so for that failure the final
        // name has to be taken back as well.
        ops.failAt(step, 0, ENOSPC);
        const auto failed = storage.storeImage(bitmapOf(solid(400, 300, Qt::red)));
        EXPECT_FALSE(failed.ok());
        // The first error has to reach the caller, whatever cleaning up does to errno afterwards.
        EXPECT_EQ(failed.error, ENOSPC);
        EXPECT_TRUE(failed.name.empty());
        EXPECT_EQ(privateFiles(), before);
    }
    // The temporary mail picture keeps the one before when its write fails.
    ops.heal();
    const std::string path = storage.saveTempImage(bitmapOf(solid(400, 300, Qt::green)));
    ASSERT_FALSE(path.empty());
    ops.failAt(storage_test::RecordingOps::WRITE, 0, ENOSPC);
    EXPECT_TRUE(storage.saveTempImage(bitmapOf(solid(400, 300, Qt::red))).empty());
    EXPECT_TRUE(near(QImage(QString::fromStdString(path)).pixel(10, 10), Qt::green, 8));
    EXPECT_EQ(QDir(documentsDir.path()).entryList(QDir::Files), QStringList{"picture.jpg"});
    // The storage belongs to the fixture and outlives the local `ops`, so it must let go of them
    // here.
    storage.setFileOps(nullptr);
}

TEST_F(StorageTest, TemporaryFilesLeftByACrashAreRemovedAtStart) {
    // The first two are picture names with a temporary ending and have to go. The finished picture
    // stays, and so does notes.part, which is not named like a picture.
    for (const char* name : {"1712131200123.jpg.part", "1712131200124.jpg.part1", "1712131200125.jpg", "notes.part"}) {
        QFile f(privatePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    for (const char* name : {"picture.jpg.part", "urlaub.jpg.part"}) {
        QFile f(documentsDir.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    // The cleaning is done when a Storage is built. The fixture's own was built before these files
    // existed, so a second one is needed.
    Storage again(queue, folders, clock);
    EXPECT_EQ(privateFiles(), (QStringList{"1712131200125.jpg", "notes.part"}));
    // In the parent's documents only the mail picture's own leftover goes.
    EXPECT_EQ(QDir(documentsDir.path()).entryList(QDir::Files), QStringList{"urlaub.jpg.part"});
}

TEST(WriteProblem, EachFailureIsToldInTheWordsThatFitIt) {
    using write_problem::Kind;
    // `sqlite` selects the translating function, because the two number ranges overlap: on Linux,
    // EIO and SQLITE_BUSY are both 5.
    struct Case {
        int code;
        bool sqlite;
        Kind kind;
    } cases[] = {
        {ENOSPC, false, Kind::DiskFull},        {EDQUOT, false, Kind::DiskFull},
        {EFBIG, false, Kind::DiskFull},         {EACCES, false, Kind::NotWritable},
        {EROFS, false, Kind::NotWritable},      {ENOTDIR, false, Kind::NotWritable},
        {EIO, false, Kind::Other},              {SQLITE_FULL, true, Kind::DiskFull},
        {SQLITE_IOERR_WRITE, true, Kind::Other}, {SQLITE_READONLY_DBMOVED, true, Kind::NotWritable},
        {SQLITE_CANTOPEN, true, Kind::NotWritable}, {SQLITE_CORRUPT, true, Kind::Damaged},
        {SQLITE_NOTADB, true, Kind::Damaged},   {SQLITE_BUSY, true, Kind::Other},
    };
    // Some SQLite codes here are extended ones, with the primary code in the low byte:
    // SQLITE_READONLY_DBMOVED is 1032, or 4 * 256 + 8, and 8 is SQLITE_READONLY.
    for (const auto& c : cases)
        EXPECT_EQ(c.sqlite ? write_problem::fromSqlite(c.code) : write_problem::fromErrno(c.code), c.kind) << c.code;
    EXPECT_NE(write_problem::saveMessage(Kind::DiskFull).find("Speicher des Geräts ist voll"), std::string::npos);
    // Whatever the cause, the message has to tell the user that the input is still there.
    for (Kind kind : {Kind::DiskFull, Kind::NotWritable, Kind::Damaged, Kind::Other})
        EXPECT_NE(write_problem::saveMessage(kind).find("Ihre Eingaben sind noch da."), std::string::npos);
}

}  // namespace
