/*
 * Checks the pure layout arithmetic for photos and report rows, with no app started. Fitting
 * shrinks or enlarges a picture until it lies wholly inside an area, covering scales it until it
 * fills a square and sticks out on one axis, and a report row's height comes from its text and its
 * photo frame.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ui/FrameSmall.h"
#include "ui/PhotoItem.h"
#include "ui/ReportItem.h"

// The smaller of the two side ratios is the scale, and the space left over is split evenly. For
// 2448 x 3264 in 400 x 300 that is 300 / 3264, giving a width of 225 and an x of (400 - 225) / 2 =
// 87.5.
TEST(PhotoFigures, PhotoRowFitsThePictureInsideItsArea) {
    struct Case {
        double areaW, areaH, picW, picH;
        double scale, x, y, w, h;
    } cases[] = {
        {400, 300, 3264, 2448, 400.0 / 3264, 0, 0, 400, 300},   // same shape: fills the area
        {400, 300, 2448, 3264, 300.0 / 3264, 87.5, 0, 225, 300}, // portrait: bars at the sides
        {400, 300, 800, 100, 0.5, 0, 125, 400, 50},              // a wide strip: bars above and below
        {400, 300, 100, 50, 4, 0, 50, 400, 200},                 // small pictures are enlarged
        {400, 300, 400, 300, 1, 0, 0, 400, 300},
        {400, 300, 600, 600, 0.5, 50, 0, 300, 300},
    };
    for (const auto& c : cases) {
        const auto fit = ui::PhotoItem::fitInside(c.areaW, c.areaH, c.picW, c.picH);
        const std::string at = std::to_string(c.picW) + " x " + std::to_string(c.picH);
        EXPECT_NEAR(fit.scale, c.scale, 1e-9) << at;
        EXPECT_NEAR(fit.x, c.x, 1e-9) << at;
        EXPECT_NEAR(fit.y, c.y, 1e-9) << at;
        EXPECT_NEAR(fit.width, c.w, 1e-9) << at;
        EXPECT_NEAR(fit.height, c.h, 1e-9) << at;
        EXPECT_LE(fit.width, c.areaW + 1e-9);
        EXPECT_LE(fit.height, c.areaH + 1e-9);
    }
}

// Here the larger ratio wins, so offsets are zero or negative. For 800 x 600 on 114 the scale is
// 114 / 600 = 0.19, the width 152 and x (114 - 152) / 2 = -19.
TEST(PhotoFigures, FramesCoverTheirSquare) {
    struct Case {
        double square, picW, picH;
        double scale, x, y, w, h;
    } cases[] = {
        {114, 800, 600, 0.19, -19, 0, 152, 114},
        {294, 800, 600, 0.49, -49, 0, 392, 294},
        {294, 800, 1066, 0.3675, 0, -48.88, 294, 391.76},
        {114, 114, 114, 1, 0, 0, 114, 114},
        {114, 57, 228, 2, 0, -171, 114, 456},  // small pictures are enlarged
    };
    for (const auto& c : cases) {
        const auto k = ui::PhotoFrame::cover(c.square, c.picW, c.picH);
        const std::string at = std::to_string(c.square) + ": " + std::to_string(c.picW) + " x " + std::to_string(c.picH);
        EXPECT_NEAR(k.scale, c.scale, 1e-9) << at;
        // Offsets and sizes get a wider tolerance than the scale because the table gives some of
        // them rounded to two decimals.
        EXPECT_NEAR(k.x, c.x, 0.005) << at;
        EXPECT_NEAR(k.y, c.y, 0.005) << at;
        EXPECT_NEAR(k.width, c.w, 0.005) << at;
        EXPECT_NEAR(k.height, c.h, 0.005) << at;
        EXPECT_GE(std::min(k.width, k.height), c.square - 1e-9);
    }
}

// With the line at 92, a body ends at 92 + 10 + body + 20 and a frame at its bottom + 20 = 256;
// the larger wins. A body of 154 gives 276 and beats the frame. With neither, the height is 100.
TEST(PhotoFigures, ReportRowHeightFollowsBodyAndPhoto) {
    const platform::Rect frame{20, 106, 130, 130};  // bottom 236
    struct Case {
        std::optional<double> body;
        std::optional<platform::Rect> frame;
        double height;
    } cases[] = {
        {std::nullopt, std::nullopt, 100},
        {40, std::nullopt, 92 + 10 + 40 + 20},
        {std::nullopt, frame, 256},
        {40, frame, 256},                 // a short body: the frame decides
        {200, frame, 92 + 10 + 200 + 20}, // a long body: the body decides
        {154, frame, 276},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ui::ReportItem::rowHeight(92, c.body, c.frame), c.height)
            << (c.body ? *c.body : -1) << (c.frame ? " with frame" : "");
}
