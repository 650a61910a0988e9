/*
 * Checks how a display size becomes the canvas scale, its left offset and the visible height in
 * canvas units.
 */
#include <gtest/gtest.h>

#include "host/AppRoot.h"

// At 1536x2048 the height decides: 2048/920 is less than 1536/640 = 2.4, and the width left over
// is split into 55.652 on either side.
TEST(Scaling, FitsTheCanvasToTheDisplay) {
    struct Case {
        double w, h, scale, x, viewport;
    } cases[] = {
        {1080, 1920, 1.6875, 0, 1137.777},
        {1536, 2048, 2048.0 / 920, 55.652, 920},
        {640, 960, 1, 0, 960},
        {640, 920, 1, 0, 920},
    };
    for (const auto& c : cases) {
        const auto s = AppRoot::scaling(c.w, c.h);
        EXPECT_NEAR(s.scale, c.scale, 1e-4) << c.w << "x" << c.h;
        EXPECT_NEAR(s.x, c.x, 1e-3) << c.w << "x" << c.h;
        EXPECT_NEAR(s.viewportHeight, c.viewport, 1e-3) << c.w << "x" << c.h;
    }
}
