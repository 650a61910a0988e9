/*
 * Draws small node trees into an image in memory and compares single pixels, so transforms, masks,
 * alpha, colour changes, shadows and cached pictures are judged by what ends up on screen.
 * Positions and scales add up from parent to child, which is why the sample points are worked out
 * in final image pixels. Each test has its own renderer, so no cached picture carries over from
 * another test.
 */
#include <gtest/gtest.h>

#include "platform/Node.h"
#include "platform/Renderer.h"
#include "RenderTestSupport.h"
#include "ui/Effects.h"

using platform::Fill;
using platform::Node;

namespace {

using render_test::at;
using render_test::box;

}  // namespace

TEST(Renderer, TransformsMasksAndAlpha) {
    platform::Renderer r;
    auto root = std::make_shared<Node>();
    auto scaled = box(10, 10, 10, 10, 0xFF0000);
    scaled->setScale(2);  // covers 10..30
    root->addChild(scaled);
    auto masked = box(50, 0, 40, 40, 0x00FF00);
    // The mask is placed in the masked node's own coordinates: its 0..20 becomes 50..70 in the
    // image, so x = 60 shows and x = 80 does not, although the box itself reaches to 90.
    masked->setMask(box(0, 0, 20, 40, 0));  // only the left half shows
    root->addChild(masked);
    auto faint = box(0, 60, 20, 20, 0xFFFFFF);
    faint->setAlpha(0.5);
    root->addChild(faint);
    const QImage img = r.renderToImage(*root, 100, 100);
    EXPECT_EQ(at(img, 25, 25), 0xFF0000u);
    EXPECT_EQ(at(img, 35, 25), 0x000000u);
    EXPECT_EQ(at(img, 60, 20), 0x00FF00u);
    EXPECT_EQ(at(img, 80, 20), 0x000000u);
    // White at half alpha over black gives 255 * 0.5 = 127.5, and the tolerance absorbs the
    // rounding.
    EXPECT_NEAR(qRed(img.pixel(10, 70)), 128, 2);
}

TEST(Renderer, PressHighlightDarkensByTheFixedFormula) {
    platform::Renderer r;
    auto root = std::make_shared<Node>();
    auto n = box(0, 0, 10, 10, 0xC86432);  // 200, 100, 50
    n->setColorTransform(ui::pressHighlight());
    root->addChild(n);
    const QImage img = r.renderToImage(*root, 10, 10);
    EXPECT_EQ(qRed(img.pixel(5, 5)), 180);   // 1.1 * 200 - 40
    EXPECT_EQ(qGreen(img.pixel(5, 5)), 70);  // 1.1 * 100 - 40
    EXPECT_EQ(qBlue(img.pixel(5, 5)), 15);   // 1.1 * 50 - 40
}

TEST(Renderer, CaptionShadowFallsDownRightAndStaysFaint) {
    platform::Renderer r;
    auto root = std::make_shared<Node>();
    root->addChild(box(0, 0, 200, 200, 0xFFFFFF));
    auto n = box(50, 50, 60, 60, 0xFFFFFF);
    n->setDropShadow(ui::captionShadow());
    root->addChild(n);
    auto container = std::make_shared<Node>();
    container->addChild(root);
    // The box at 50..110 lands on 100..220, so 221 and 99 lie one pixel outside opposite corners.
    // Box and backdrop are both white, so a darker pixel there can only come from the shadow.
    container->setScale(2);  // the shadow's sizes are design units
    const QImage img = r.renderToImage(*container, 400, 400);
    const int belowRight = qRed(img.pixel(221, 221));  // just past the corner, down and right
    const int aboveLeft = qRed(img.pixel(99, 99));
    EXPECT_LT(belowRight, 255);
    EXPECT_GT(belowRight, 255 - 0.25 * 255 - 1);  // at most 25 % black
    EXPECT_LT(belowRight, aboveLeft);
}

TEST(Renderer, CachedNodesRedrawOnlyAfterAChangeInside) {
    platform::Renderer r;
    auto root = std::make_shared<Node>();
    auto cached = std::make_shared<Node>();
    cached->setCacheAsBitmap(true);
    auto inner = box(0, 0, 10, 10, 0x0000FF);
    cached->addChild(inner);
    root->addChild(cached);
    EXPECT_EQ(at(r.renderToImage(*root, 20, 20), 5, 5), 0x0000FFu);
    const auto revision = cached->revision();
    cached->setX(5);  // moving the cached node keeps its picture
    EXPECT_EQ(cached->revision(), revision);
    EXPECT_EQ(at(r.renderToImage(*root, 20, 20), 12, 5), 0x0000FFu);
    // The change is made on the child, yet the cached parent's revision has to move, or its old
    // blue picture would be shown again.
    inner->graphics().clear();
    inner->graphics().fillRect({0, 0, 10, 10}, Fill::solid(0xFF0000));
    EXPECT_NE(cached->revision(), revision);
    EXPECT_EQ(at(r.renderToImage(*root, 20, 20), 12, 5), 0xFF0000u);
}
