/*
 * Checks how a photo frame loads a stored picture, scales and crops it to its square, and lets go
 * of it again. The fixture starts the app and provides a layer; a test adds a frame to it, passes
 * the reference from storePicture to setPhoto, and runs f.idle() before looking, because the
 * picture arrives later than the call. Results are read from two places: the node under picture()
 * gives scale and position, and shownPhoto() gives the bitmap with its size in units and its
 * decoded pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/AppFixture.h"
#include "ui/FrameLarge.h"
#include "ui/FrameSmall.h"
#include "ui/PhotoSupport.h"

namespace {

struct Frames : ::testing::Test {
    AppFixture f;
    std::shared_ptr<platform::Node> layer;
    void SetUp() override {
        f.start();
        layer = testLayer(f, 100, 300);
    }
    // Null stands for a frame with no photo node yet. The pointer is borrowed from the frame's
    // node tree, so it must not be kept across a new setPhoto, which empties that tree.
    static const platform::Node* shown(const ui::PhotoFrame& frame) {
        return frame.picture().numChildren() ? frame.picture().childAt(0).get() : nullptr;
    }
};

}  // namespace

TEST_F(Frames, StoredPictureCoversTheSquare) {
    const std::string wide = storePicture(800, 600), tall = storePicture(800, 1066);
    struct Case {
        std::shared_ptr<ui::PhotoFrame> frame;
        std::string ref;
        // The scale makes the shorter side equal the square, and the longer side is centred. For
        // 800x600 in the 114 square: 114 / 600 = 0.19, the width becomes 152, and x = (114 - 152)
        // / 2 = -19. For 800x1066 in the 294 square: 294 / 800 = 0.3675, the height becomes
        // 391.755, and y is about -48.88.
        double scale, x, y;
    } cases[] = {
        {std::make_shared<ui::FrameSmall>(), wide, 0.19, -19, 0},
        {std::make_shared<ui::FrameLarge>(), wide, 0.49, -49, 0},
        {std::make_shared<ui::FrameLarge>(), tall, 0.3675, 0, -48.88},
    };
    for (const auto& c : cases) {
        // Measured while the frame is still empty, to compare with its size once the photo
        // overflows the square.
        const double w = c.frame->width(), h = c.frame->height();
        layer->addChild(c.frame);
        c.frame->setPhoto(c.ref);
        // The request has been made but the queue has not run, so there must be no photo node yet.
        EXPECT_EQ(shown(*c.frame), nullptr);
        f.idle();
        const auto* photo = shown(*c.frame);
        ASSERT_NE(photo, nullptr) << c.frame->className();
        EXPECT_NEAR(photo->scaleX(), c.scale, 1e-9);
        EXPECT_NEAR(photo->x(), c.x, 0.005);
        EXPECT_NEAR(photo->y(), c.y, 0.005);
        EXPECT_NE(c.frame->picture().mask(), nullptr);
        // The overflowing photo does not make the frame larger.
        EXPECT_EQ(c.frame->width(), w);
        EXPECT_EQ(c.frame->height(), h);
        layer->removeChild(c.frame);
    }
    EXPECT_EQ(ui::FrameSmall().square(), 114);
    EXPECT_EQ(ui::FrameLarge().square(), 294);
}

TEST_F(Frames, OnlyTheLatestRequestIsShown) {
    const std::string wide = storePicture(800, 600), tall = storePicture(800, 1066);
    struct Case {
        std::vector<std::string> refs;
        // The two pictures differ in height, so the height alone tells which request won.
        double height;  // of the photo shown; 0 for none
    } cases[] = {
        {{wide, tall}, 1066},
        {{tall, wide}, 600},
        {{wide, tall, wide}, 600},
        {{wide, "1400000000000.jpg"}, 0},  // the latest is missing: nothing
    };
    for (const auto& c : cases) {
        auto frame = std::make_shared<ui::FrameSmall>();
        layer->addChild(frame);
        // The requests follow one another with no idle between them, so earlier ones are overtaken
        // before the test lets the work finish. In the third case the same picture is asked for
        // twice with another in between.
        for (const auto& r : c.refs) frame->setPhoto(r);
        f.idle();
        if (c.height == 0) {
            EXPECT_EQ(frame->picture().numChildren(), 0);
            EXPECT_EQ(frame->shownPhoto(), nullptr);
        } else {
            EXPECT_EQ(frame->picture().numChildren(), 1);
            ASSERT_NE(frame->shownPhoto(), nullptr);
            EXPECT_EQ(frame->shownPhoto()->height(), c.height);
        }
        layer->removeChild(frame);
    }
}

TEST_F(Frames, NewPhotoReleasesTheOldOneAtOnce) {
    auto frame = std::make_shared<ui::FrameLarge>();
    layer->addChild(frame);
    frame->setPhoto(storePicture(800, 600));
    f.idle();
    // A weak pointer watches the bitmap without keeping it alive; a shared one here would make the
    // expiry check below fail.
    std::weak_ptr<const platform::Bitmap> old = frame->shownPhoto();
    ASSERT_FALSE(old.expired());
    frame->setPhoto(storePicture(800, 1066));
    // There is no idle before this check, so setPhoto itself has to drop the old bitmap and its
    // node, not the arrival of the new picture.
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(frame->picture().numChildren(), 0);
}

TEST_F(Frames, PhotoShowsOnlyInsideTheSquare) {
    auto frame = std::make_shared<ui::FrameSmall>();
    layer->addChild(frame);
    // Blue stands out from the reddish frame. At 152 units wide the photo would reach 19 units
    // past either side of the 114 square if it were not masked.
    frame->setPhoto(storePicture(800, 600, QColor(0, 0, 255)));
    f.idle();
    const QImage shot = f.host->renderFrame();
    auto pixel = [&](double x, double y) {
        // The points are given in the frame's own units and converted to positions in the rendered
        // image, so the test does not depend on where the layer stands.
        const auto p = frame->localToGlobal({x, y});
        return QColor(shot.pixel(static_cast<int>(p.x), static_cast<int>(p.y)));
    };
    EXPECT_GT(pixel(65, 65).blue(), 240);  // in the square
    EXPECT_LT(pixel(65, 65).red(), 10);
    EXPECT_GT(pixel(3, 65).red(), 200);    // the frame's border, where the photo overflows
    EXPECT_GT(pixel(125, 65).red(), 200);
    EXPECT_GT(pixel(6, 65).red(), 200);    // just outside the square
}

// A frame decodes its picture at the size its square has on the display: the
// shorter side as many pixels as the square, the other in the picture's
// proportion, while the picture keeps its stored size in units (so it stands
// where the whole one would).
TEST_F(Frames, APictureIsDecodedAtTheSizeItIsShown) {
    const double scale = f.app().deviceScale();
    const std::string wide = storePicture(800, 600), tall = storePicture(800, 1066);
    struct Case {
        std::shared_ptr<ui::PhotoFrame> frame;
        std::string ref;
        double unitsW, unitsH;
        // The shorter side is rounded up first and the longer one is derived from that result,
        // then rounded up too. At a scale of 1 the small frame gives 114 high and 114 * 800 / 600
        // = 152 wide; the large one gives 294 wide and 391.755, so 392, high.
        int pixelsW, pixelsH;
    } cases[] = {
        {std::make_shared<ui::FrameSmall>(), wide, 800, 600, static_cast<int>(std::ceil(std::ceil(114 * scale) * 800 / 600)),
         static_cast<int>(std::ceil(114 * scale))},
        {std::make_shared<ui::FrameLarge>(), tall, 800, 1066, static_cast<int>(std::ceil(294 * scale)),
         static_cast<int>(std::ceil(std::ceil(294 * scale) * 1066 / 800))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame->className() + std::string(" ") + std::to_string(c.pixelsW));
        layer->addChild(c.frame);
        c.frame->setPhoto(c.ref);
        f.idle();
        const auto& photo = c.frame->shownPhoto();
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->width(), c.unitsW);
        EXPECT_EQ(photo->height(), c.unitsH);
        // One pixel of tolerance covers rounding in the decoder.
        EXPECT_NEAR(photo->image().width(), c.pixelsW, 1);
        EXPECT_NEAR(photo->image().height(), c.pixelsH, 1);
        // On the display the square takes as many pixels as the picture has across its shorter side.
        const auto* node = shown(*c.frame);
        ASSERT_NE(node, nullptr);
        // Units times the node's scale times the display's scale gives device pixels: 600 * 0.19 *
        // scale = 114 * scale for the small frame.
        const double shownShorter = std::min(c.unitsW, c.unitsH) * node->scaleX() * scale;
        EXPECT_NEAR(std::min(photo->image().width(), photo->image().height()), shownShorter, 1);
        layer->removeChild(c.frame);
    }
}
