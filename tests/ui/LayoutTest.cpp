// Rectangles from anchors, pivots and scaling; horizontal layout; the geometry of fill amounts.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/CanvasSizing.h"
#include "engine/ui/Fill.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/UiRect.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using ui_tests::UiWorld;

namespace {

// Overlapping quads would be counted twice, so the sum equals the visible area only when the quads
// do not overlap.
float area(const std::vector<FillQuad>& qs) {
    float a = 0;
    for (auto& q : qs) a += q.screen.width * q.screen.height;
    return a;
}

}  // namespace

TEST(UiLayout, RectanglesFromAnchorsPivotAndPosition) {
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect expected;  // parent is (0, 0, 800, 600), y up
    };
    // In the "offset" row the pivot lands at (400 + 10, 300 - 20) and half the size is taken off,
    // giving (360, 255). When the anchors are apart, size is added to the span between them: 800 -
    // 20 and 600 - 40 give 780 × 560. Across the top, the pivot is on the upper edge at 600 - 10 =
    // 590, so the bottom is 590 - 30 = 560.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {360, 255, 100, 50}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {5, 545, 100, 50}},
        {"bottom-right, pivot at its own corner", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {80, 40}, {720, 0, 80, 40}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
        {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {0, 560, 800, 30}},
    };
    UiWorld u;
    auto& o = u.t.w().createObject("E");
    auto* r = o.addComponent<UiRect>();
    // One component serves all rows, so each pass must set all five inputs or a value from the
    // previous row would leak in.
    for (const Case& c : cases) {
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->sizeDelta = c.size;
        r->setAnchoredPosition(c.pos);
        Rect got = r->layout({0, 0, 800, 600});
        EXPECT_EQ(got, c.expected) << c.what;
    }
    // Scale grows the rectangle about its pivot.
    r->anchorMin = r->anchorMax = r->pivot = {0, 0};
    // The last row left a size of (0, 30) and a position of (0, -10); both are replaced so that
    // only the scale affects the result.
    r->sizeDelta = {10, 10};
    r->setAnchoredPosition({0, 0});
    // With the pivot at the lower-left corner, that corner stays at (0, 0) while 10 × 10 becomes
    // 10·2 by 10·3.
    EXPECT_EQ(r->layout({0, 0, 800, 600}, {2, 3}), (Rect{0, 0, 20, 30}));
}

TEST(UiLayout, ScalerMatchesWidthHeightOrBlend) {
    CanvasSizing s;
    s.mode = SizingMode::FitReference;
    s.referenceSize = {800, 600};
    struct Case {
        Vec2 screen;
        float match, expected;
    };
    // For 1600 × 600 the width ratio is 2 and the height ratio 1; weight 0 takes the first, weight
    // 1 the second. Halfway gives √2, a geometric blend, where a plain average would give 1.5. In
    // the last row both ratios are 0.5, so the weight makes no difference.
    const Case cases[] = {{{1600, 1200}, 0, 2},
                          {{1600, 600}, 0, 2},
                          {{1600, 600}, 1, 1},
                          {{1600, 600}, 0.5f, std::sqrt(2.0f)},
                          {{400, 300}, 0.3f, 0.5f}};
    for (const Case& c : cases) {
        s.heightWeight = c.match;
        EXPECT_NEAR(s.scaleFor(c.screen), c.expected, 1e-5) << c.screen.x << " " << c.match;
    }
    // The reference size and weight are still set from above, yet a 1 × 1 screen must give exactly
    // the factor.
    s.mode = SizingMode::FixedFactor;
    s.factor = 1.5f;
    EXPECT_FLOAT_EQ(s.scaleFor({1, 1}), 1.5f);
}

TEST(UiLayout, CanvasSizingAndParentsGiveScreenRectangles) {
    UiWorld u;
    u.ui->setScreenSize({1600, 1200});
    u.load(R"({"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasSizing",
                 "mode": "FitReference", "referenceSize": [800, 600]}],
               "children": [{"name": "Panel", "transform": {"position": [0, 100]},
                 "components": [{"type": "UiRect", "sizeDelta": [400, 200]}],
                 "children": [{"name": "Corner", "transform": {"position": [10, -10]},
                   "components": [{"type": "UiRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                   "sizeDelta": [50, 20]}]}]}]})");
    // The corner's top-left is (200 + 10, 500 - 10) = (210, 490) in canvas units. Flipping y in
    // the 600-high canvas gives 110, and doubling gives (420, 220) on screen.
    u.ui->updateLayout();
    // Panel: canvas units (200, 300)..(600, 500); ×2 on screen, y flipped: (400, 200) size 800 × 400.
    EXPECT_EQ(u.obj("Canvas/Panel").getComponent<UiRect>()->screenRect(), (Rect{400, 200, 800, 400}));
    // Corner: its top-left 10 units in from the panel's top-left.
    EXPECT_EQ(u.obj("Canvas/Panel/Corner").getComponent<UiRect>()->screenRect(), (Rect{420, 220, 100, 40}));
}

TEST(UiLayout, HorizontalLayoutPlacesChildrenSideBySide) {
    HorizontalLayout h;
    h.spacing = 5;
    h.paddingLeft = 10;
    h.paddingTop = 4;
    std::vector<Vec2> sizes{{20, 10}, {30, 20}};
    // The second child starts after the padding, the first width and the spacing: 10 + 20 + 5 =
    // 35. Both hang from the padded top edge, so their lower edges differ: 46 - 10 = 36 and 46 -
    // 20 = 26.
    auto placed = h.place({0, 0, 200, 50}, sizes);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0], (Rect{10, 36, 20, 10}));  // top edge at 50 − 4
    EXPECT_EQ(placed[1], (Rect{35, 26, 30, 20}));
    // The children and their gap take 20 + 5 + 30 = 55 of the 190 units left by the padding, so
    // the row shifts right by 67.5. Vertically each child is centred on its own within the 46
    // units below the top padding.
    h.childAlignment = Anchor::MiddleCenter;
    placed = h.place({0, 0, 200, 50}, sizes);
    EXPECT_FLOAT_EQ(placed[0].x, 10 + (190 - 55) / 2.0f);
    EXPECT_FLOAT_EQ(placed[1].y, (46 - 20) / 2.0f);
}

TEST(UiFill, LinearFillsShowTheRightPartOfPictureAndScreen) {
    Rect s{100, 200, 80, 40}, uv{0, 0, 1, 1};
    struct Case {
        FillMethod m;
        int origin;
        Rect screen, uv;
    };
    // Both screen and uv have y growing downwards here, so a quarter from the bottom starts at 200
    // + 40·0.75 = 230 with v at 0.75. The uv is cropped together with the screen rectangle, which
    // keeps the picture from being squeezed.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {100, 200, 20, 40}, {0, 0, 0.25f, 1}},
        {FillMethod::Horizontal, 1, {160, 200, 20, 40}, {0.75f, 0, 0.25f, 1}},
        {FillMethod::Vertical, 0, {100, 230, 80, 10}, {0, 0.75f, 1, 0.25f}},  // from the bottom
        {FillMethod::Vertical, 1, {100, 200, 80, 10}, {0, 0, 1, 0.25f}},
    };
    for (const Case& c : cases) {
        auto q = fillQuads(s, uv, c.m, c.origin, 0.25f, true);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(q[0].screen, c.screen) << int(c.m) << c.origin;
        EXPECT_EQ(q[0].uv, c.uv) << int(c.m) << c.origin;
    }
    EXPECT_TRUE(fillQuads(s, uv, FillMethod::Horizontal, 0, 0, true).empty());
    // NaN compares false with every number, so a test for amounts at or below zero would not catch
    // it by itself.
    EXPECT_TRUE(fillQuads(s, uv, FillMethod::Radial360, 0, std::nanf(""), true).empty());
    EXPECT_EQ(fillQuads(s, uv, FillMethod::Radial360, 2, 1.5f, true).size(),
              1u);  // over-full: the whole image
}

TEST(UiFill, RadialFillSweepsFromItsOriginInItsDirection) {
    Rect s{0, 0, 100, 100}, uv{0, 0, 1, 1};
    // The quads are upright rectangles and can only approximate a slanted edge, hence the
    // tolerance of 0.02 of the full area.
    for (float amount : {0.1f, 0.25f, 0.5f, 0.8f})
        EXPECT_NEAR(area(fillQuads(s, uv, FillMethod::Radial360, 0, amount, true)) / 10000, amount, 0.02f)
            << amount;
    // A quarter from the top, clockwise, is the upper-right quadrant; counter-clockwise the upper-left.
    for (auto& q : fillQuads(s, uv, FillMethod::Radial360, 2, 0.25f, true)) {
        EXPECT_GE(q.screen.x, 50 - 1e-3);
        EXPECT_LE(q.screen.yMax(), 50 + 1e-3);
        // The uv must follow the screen position, so a piece starting at x = 50 samples from u =
        // 0.5.
        EXPECT_NEAR(q.uv.x, q.screen.x / 100, 1e-5);
    }
    for (auto& q : fillQuads(s, uv, FillMethod::Radial360, 2, 0.25f, false))
        EXPECT_LE(q.screen.xMax(), 50 + 1e-3);
}

TEST(UiFill, FilledImageDrawsOnlyItsFill) {
    UiWorld u;
    u.load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Bar",
               "components": [{"type": "UiRect", "sizeDelta": [200, 20]},
                              {"type": "Image", "imageType": "Filled", "fillAmount": 0.5}]}]})");
    // The bar is centred on an 800 × 600 screen and spans x 300 to 500; half of it, filled from
    // the left, ends at 400.
    u.t.w().runFrame(0.02f);
    auto& quads = static_cast<NullPainter&>(u.ui->painter()).quads();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].screen, (Rect{300, 290, 100, 20}));
}

TEST(UiLayout, WorldCanvasesReachTheScreenThroughTheConversionHook) {
    UiWorld u;
    u.load(R"({"name": "Sign", "transform": {"position": [1, 1]},
               "components": [{"type": "Canvas", "renderMode": "World"}, {"type": "UiRect", "sizeDelta": [200, 100]}],
               "children": [{"name": "Label", "components": [{"type": "UiRect", "sizeDelta": [100, 50]},
                                                             {"type": "Image"}]}]})");
    {
        // The capture lives only in this block, around two layouts that must yield one message
        // between them.
        log::Capture cap;
        u.ui->updateLayout();  // no conversion wired: not shown, said once
        u.ui->updateLayout();
        EXPECT_EQ(cap.count("world canvas on 'Sign' is not shown"), 1);
    }
    // 100 pixels per world unit, the world origin at the screen's centre.
    u.ui->setWorldToScreen([](Vec3 w, Vec2& s) {
        s = {400 + w.x * 100, 300 - w.y * 100};
        return true;
    });
    // No layout is requested after the hook is set, yet the hit must already use it. The sign at
    // world (1, 1) maps to (500, 200), the centre of the label, which carries the Image.
    EXPECT_EQ(u.ui->raycast({500, 200}), &u.obj("Sign/Label"));
    Rect r;
    ASSERT_TRUE(u.ui->screenRectOf(u.obj("Sign"), r));
    EXPECT_NEAR(r.x, 400, 1e-3);
    EXPECT_NEAR(r.y, 150, 1e-3);
    // At 100 pixels per world unit, 200 canvas units come out as 200 pixels, so 100 canvas units
    // make one world unit.
    EXPECT_NEAR(r.width, 200, 1e-3);
    EXPECT_NEAR(r.height, 100, 1e-3);
    ASSERT_TRUE(u.ui->screenRectOf(u.obj("Sign/Label"), r));
    EXPECT_NEAR(r.x, 450, 1e-3);
    EXPECT_NEAR(r.width, 100, 1e-3);
}

TEST(UiLayout, GroupsMultiplyOpacityAndCanvasesDrawBySortingOrder) {
    UiWorld u;
    u.load(R"({"name": "Top", "components": [{"type": "Canvas", "sortingOrder": 5}],
               "children": [{"name": "Panel", "components": [{"type": "UiGroup", "alpha": 0.5}],
                 "children": [{"name": "Inner", "components": [{"type": "UiGroup", "alpha": 0.5},
                   {"type": "UiRect", "sizeDelta": [10, 10]}, {"type": "Image", "color": [1, 1, 1, 0.8]}]}]}]},
              {"name": "Bottom", "components": [{"type": "Canvas", "sortingOrder": -1}],
               "children": [{"name": "Back", "components": [{"type": "UiRect", "sizeDelta": [50, 50]},
                 {"type": "Image", "color": [0, 0, 1, 1]}]}]})");
    u.t.w().runFrame(0.02f);
    auto& quads = static_cast<NullPainter&>(u.ui->painter()).quads();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, (Color{0, 0, 1, 1}));  // the lower canvas first, though it came later
    // Both nested groups and the image's own alpha multiply: 0.5 · 0.5 · 0.8 = 0.2.
    EXPECT_FLOAT_EQ(quads[1].color.a, 0.2f);
    EXPECT_LT(quads[0].order, quads[1].order);
    // Both images are centred on this point, so the hit is decided by drawing order, not by
    // position.
    EXPECT_EQ(u.ui->raycast({400, 300}), &u.obj("Top/Panel/Inner"));  // topmost first
}
