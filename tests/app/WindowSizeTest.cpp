// The window opens at a size that fits the display it opens on.
#include <gtest/gtest.h>

#include "engine/render/GlWindow.h"

TEST(WindowSize, ShrinksToTheDisplayKeepingItsShapeAndNeverGrows) {
    const struct {
        int w, h, areaW, areaH, wantW, wantH;
    } cases[] = {
        {1280, 720, 1920, 1040, 1280, 720},  // fits: unchanged
        {1280, 720, 800, 570, 720, 405},     // an 800x600 screen less its panel
        {1280, 720, 1366, 600, 960, 540},    // short and wide: the height decides
        {1280, 720, 0, 0, 1280, 720},        // nothing known of the display
    };
    for (const auto& c : cases) {
        int w = c.w, h = c.h;
        engine::render::fitWindowSize(w, h, c.areaW, c.areaH);
        EXPECT_EQ(w, c.wantW) << c.areaW << "x" << c.areaH;
        EXPECT_EQ(h, c.wantH) << c.areaW << "x" << c.areaH;
    }
}
