/*
 * Drives a photo row inside a running app with a scripted camera. A tap on the caption band takes
 * a picture, which the row fits into an area above the band while it moves icons and caption down.
 * Pictures also arrive by direct assignment or from storage, where loading ends during the idle
 * call. The tests tell these ways apart by the row's height, the picture it holds and a count of
 * the events that reach the parent layer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/BitmapNode.h"
#include "support/AppFixture.h"
#include "ui/BitmapSprite.h"
#include "ui/Label.h"
#include "ui/PhotoItem.h"
#include "ui/PhotoSupport.h"

namespace {

using Mode = platform::ScriptedCamera::Mode;

struct PhotoRow : ::testing::Test {
    AppFixture f;
    std::shared_ptr<platform::Node> layer;
    std::shared_ptr<ui::PhotoItem> row;
    // Rises for a capture and for a finished load from storage, but not for setPicture().
    int taken = 0;

    void SetUp() override {
        f.start();
        layer = testLayer(f);
        // The listener sits on the parent layer, so counting also proves that the event travels up
        // from the row.
        layer->addEventListener(ui::PhotoItemEvent::PHOTO_TAKEN, [this](platform::Event&) { ++taken; });
        row = std::make_shared<ui::PhotoItem>("Foto hinzufügen", "picture", icon("ListIconPicture"),
                                              icon("ListIconArrow"));
        layer->addChild(row);
    }
    static platform::NodePtr icon(const char* name) {
        return std::make_shared<ui::BitmapSprite>(App::assets().bitmap(name));
    }
    // The picture must be set before the tap, because the tap is what makes the camera deliver it.
    void capture(const std::string& path) {
        f.host->scriptedCamera()->setPicture(path);
        tapRow();
    }
    // A tap on the caption band, wherever it is.
    void tapRow() {
        // The band is the bottom 100 of the row, so height - 50 is its middle with or without a
        // picture: 50 at height 100, 370 at height 420. The point goes through global coordinates
        // because taps are given in the app's own.
        const auto p = f.app().globalToLocal(row->localToGlobal({300, row->height() - 50}));
        f.tap(p.x, p.y);
        f.idle();
    }
    platform::Node& holder() const { return *row->childByName("photo"); }
    // Needs a picture in the row, since an empty holder has no child 0. Fetch it again after each
    // capture, as the child is replaced.
    platform::Node& shown() const { return *holder().childAt(0); }
};

}  // namespace

TEST_F(PhotoRow, NewRowIsOneBandHigh) {
    EXPECT_EQ(row->value(), "picture");
    EXPECT_EQ(row->picture(), nullptr);
    EXPECT_EQ(row->height(), 100);
    EXPECT_EQ(row->width(), 600);
    EXPECT_FALSE(row->childByName("msk")->visible());
    EXPECT_FALSE(holder().visible());
    EXPECT_EQ(row->leftIcon()->x(), 20);
    EXPECT_EQ(row->leftIcon()->y(), 15);
    // The 70-wide icon keeps a margin of 20, so it starts at 510. The caption runs from 110 to
    // 510, where that icon begins.
    EXPECT_EQ(row->rightIcon()->x(), 600 - 70 - 20);
    EXPECT_EQ(row->caption().x(), 110);
    EXPECT_EQ(row->caption().width(), 600 - 110 - 90);
    EXPECT_EQ(row->caption().y(), std::round((100 - row->caption().textHeight()) / 2));
    EXPECT_EQ(row->caption().text(), "Foto hinzufügen");
    EXPECT_TRUE(row->caption().dropShadow().has_value());
}

TEST_F(PhotoRow, CapturedPhotoIsFittedAboveTheCaptionBand) {
    const platform::Rect area = row->pictureArea();
    ASSERT_EQ(area.w, 400);
    ASSERT_EQ(area.h, 300);
    // Bottom edge of the picture area. Icons and caption move down by this much, and the row
    // becomes this plus one band of 100 high.
    const double b = area.y + area.h;
    struct Case {
        int w, h;
        double x, y, shownW, shownH;
    } cases[] = {{816, 612, 0, 0, 400, 300}, {612, 816, 87.5, 0, 225, 300}, {400, 100, 0, 100, 400, 100}};
    int expected = 0;
    for (const auto& c : cases) {
        capture(writePng(f, c.w, c.h));
        ++expected;
        EXPECT_EQ(taken, expected);
        ASSERT_NE(row->picture(), nullptr);
        EXPECT_EQ(row->picture()->width(), c.w);
        EXPECT_EQ(holder().numChildren(), 1);  // a second capture replaces the first
        EXPECT_NEAR(shown().x(), c.x, 1e-9);
        EXPECT_NEAR(shown().y(), c.y, 1e-9);
        EXPECT_NEAR(shown().width(), c.shownW, 1e-9);
        EXPECT_NEAR(shown().height(), c.shownH, 1e-9);
        EXPECT_TRUE(static_cast<platform::BitmapNode&>(shown()).smooth());
        EXPECT_TRUE(holder().visible());
        EXPECT_FALSE(row->childByName("msk")->visible());
        EXPECT_EQ(holder().x(), area.x);
        EXPECT_EQ(holder().y(), area.y);
        EXPECT_EQ(row->height(), b + 100);
        EXPECT_EQ(row->leftIcon()->y(), 15 + b);
        EXPECT_EQ(row->rightIcon()->y(), 15 + b);
        EXPECT_EQ(row->caption().y(), std::round((100 - row->caption().textHeight()) / 2) + b);
    }
}

TEST_F(PhotoRow, WritingNoneShrinksTheRowAndRaisesNothing) {
    capture(writePng(f, 816, 612));
    ASSERT_EQ(row->height(), 420);
    row->setPicture(nullptr);
    EXPECT_EQ(row->height(), 100);
    EXPECT_EQ(row->picture(), nullptr);
    EXPECT_EQ(holder().numChildren(), 0);
    EXPECT_FALSE(holder().visible());
    EXPECT_EQ(row->leftIcon()->y(), 15);
    EXPECT_EQ(taken, 1);
    // Writing a picture raises nothing either.
    row->setPicture(platform::Bitmap::fromImage(QImage(40, 30, QImage::Format_RGB32)));
    // Even 40 x 30 gives the full height, since the area and not the picture's own size decides.
    EXPECT_EQ(row->height(), 420);
    EXPECT_EQ(taken, 1);
}

TEST_F(PhotoRow, PressThatMovesAwayOpensNoCamera) {
    // The camera is ready to deliver, so a press wrongly taken for a tap would show up as a
    // picture.
    f.host->scriptedCamera()->setPicture(writePng(f, 816, 612));
    const auto p = f.app().globalToLocal(row->localToGlobal({300, 50}));
    f.press(p.x, p.y);
    EXPECT_TRUE(row->childByName("bg")->colorTransform().has_value());  // only the background darkens
    EXPECT_FALSE(row->colorTransform().has_value());
    EXPECT_FALSE(row->caption().colorTransform().has_value());
    f.move(p.x, p.y + 11);
    // The release is back at the starting point; having moved 11 away in between is enough to
    // cancel the tap.
    f.release(p.x, p.y);
    f.idle();
    EXPECT_FALSE(row->childByName("bg")->colorTransform().has_value());
    EXPECT_EQ(row->picture(), nullptr);
    EXPECT_EQ(taken, 0);
}

TEST_F(PhotoRow, CameraWithoutAPictureLeavesTheRowAsItWas) {
    struct Case {
        Mode mode;
        bool logged;
    } cases[] = {{Mode::Error, true}, {Mode::Cancel, false}, {Mode::Absent, false}};
    capture(writePng(f, 612, 816));
    // Kept to compare identity: after each failed attempt the row must hold the very same bitmap,
    // not an equal one.
    const auto before = row->picture();
    for (const auto& c : cases) {
        // Counted anew before each tap, so that the line logged by the error case does not weigh
        // on the later ones.
        const size_t lines = f.host->streamLog()->lines().size();
        f.host->scriptedCamera()->setMode(c.mode);
        tapRow();
        EXPECT_EQ(row->picture(), before);
        EXPECT_EQ(row->height(), 420);
        EXPECT_EQ(taken, 1);
        const auto& log = f.host->streamLog()->lines();
        EXPECT_EQ(log.size(), lines + (c.logged ? 1 : 0));
        if (c.logged) {
            EXPECT_EQ(log.back(), "error capturing photo");
        }
    }
}

TEST_F(PhotoRow, StoredPictureLoadsIntoTheRow) {
    const std::string ref = storePicture(1000, 750);
    row->loadPath(ref);
    // Loading has not finished when loadPath() returns; the event comes during idle.
    EXPECT_EQ(taken, 0);
    f.idle();
    EXPECT_EQ(taken, 1);
    ASSERT_NE(row->picture(), nullptr);
    // A picture stored at 1000 x 750 comes back as 800 x 600, the same shape at 0.8 of the size.
    EXPECT_EQ(row->picture()->width(), 800);
    EXPECT_EQ(row->picture()->height(), 600);
    EXPECT_EQ(row->height(), 420);
}

// An unknown reference fails silently: no event, no log line and no change of height.
TEST_F(PhotoRow, MissingStoredPictureChangesNothing) {
    const size_t lines = f.host->streamLog()->lines().size();
    row->loadPath("1400000000000.jpg");
    f.idle();
    EXPECT_EQ(taken, 0);
    EXPECT_EQ(row->picture(), nullptr);
    EXPECT_EQ(row->height(), 100);
    EXPECT_EQ(f.host->streamLog()->lines().size(), lines);
}

TEST_F(PhotoRow, CaptureTakenWhileTheStoredPictureLoadsWins) {
    const std::string ref = storePicture(1000, 750);
    row->loadPath(ref);
    capture(writePng(f, 612, 816));
    f.idle();
    ASSERT_NE(row->picture(), nullptr);
    // The widths tell the sources apart: 612 is the capture, while the stored picture would come
    // back 800 wide. A load that finishes late must not overwrite the newer capture.
    EXPECT_EQ(row->picture()->width(), 612);
}

// Without icons the caption takes the whole width less 20 on each side, 600 - 40 = 560. A picture
// passed to the constructor gives the full height at once, before the row has a parent.
TEST_F(PhotoRow, RowWithoutIconsAndWithAPictureFromTheStart) {
    auto plain = std::make_shared<ui::PhotoItem>("Foto", "snap", nullptr, nullptr,
                                                 platform::Bitmap::fromImage(QImage(800, 600, QImage::Format_RGB32)));
    EXPECT_EQ(plain->height(), 420);
    EXPECT_EQ(plain->caption().x(), 20);
    EXPECT_EQ(plain->caption().width(), 560);
    EXPECT_EQ(plain->value(), "snap");
}
