/*
 * Checks a camera's maths without drawing: conversions between world, viewport and screen points,
 * the effect of a viewport rect, the choice of the main camera, and a sprite stretched over its
 * view. Viewport points cover the view from 0 to 1 and screen points are in pixels, both from the
 * bottom left; the third number is the distance in front of the camera. Each test builds its own
 * RenderWorld, so cameras from one test cannot become the main camera of another.
 */
#include <gtest/gtest.h>

#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace engine::render;
using testing_support::RenderWorld;

namespace {

void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

}  // namespace

// The fixture's headless screen is 160 x 90 (16:9).
TEST(Camera, ConversionsAtADepth) {
    RenderWorld t;
    Camera& cam = t.camera("Cam", {10, 5, -10}, 5);
    EXPECT_NEAR(cam.aspect(), 16.0f / 9.0f, 1e-5f);
    EXPECT_NEAR(cam.halfExtent().x, 8.8889f, 1e-3f);  // size 5 on 16:9: the follow camera's h

    struct Case {
        Vec3 world, viewport, screen;
    };
    // Row four: the camera at y 5 sees 0 to 10, so y 7.5 is 0.75 of the height and 67.5 of 90
    // pixels. Its z equals the camera's, hence depth 0.
    const Case cases[] = {
        {{10, 5, 0}, {0.5f, 0.5f, 10}, {80, 45, 10}},
        {{10 - 8.8889f, 0, 0}, {0, 0, 10}, {0, 0, 10}},
        {{10 + 8.8889f, 10, 5}, {1, 1, 15}, {160, 90, 15}},
        {{10, 7.5f, -10}, {0.5f, 0.75f, 0}, {80, 67.5f, 0}},
    };
    for (const Case& c : cases) {
        expectNear(cam.worldToViewport(c.world), c.viewport, "world to viewport");
        expectNear(cam.viewportToWorld(c.viewport), c.world, "viewport to world");
        expectNear(cam.worldToScreen(c.world), c.screen, "world to screen");
        expectNear(cam.screenToWorld(c.screen), c.world, "screen to world");
    }
    Rect v = cam.viewRect();
    EXPECT_NEAR(v.x, 10 - 8.8889f, 1e-3f);
    EXPECT_NEAR(v.height, 10, 1e-5f);
}

TEST(Camera, ViewportRectChangesAspectAndScreenMapping) {
    RenderWorld t;
    Camera& cam = t.camera("Cam", {0, 0, -10}, 5);
    cam.viewport = {0.5f, 0, 0.5f, 1};  // the right half: 80 x 90 pixels
    EXPECT_NEAR(cam.aspect(), 80.0f / 90.0f, 1e-5f);
    expectNear(cam.viewportToScreen({0, 0, 0}), {80, 0, 0}, "corner");
    expectNear(cam.worldToScreen({0, 0, 0}), {120, 45, 10}, "centre");
    t.rs->setScreenSize(1920, 1080);  // a window's drawable size wins over the setting
    EXPECT_NEAR(cam.pixelRect().width, 960, 1e-3f);
}

TEST(Camera, MainIsTheFirstEnabledTaggedCameraElseTheFirst) {
    RenderWorld t;
    Camera& a = t.camera("A", {0, 0, -10});
    Camera& b = t.camera("B", {0, 0, -10});
    EXPECT_EQ(Camera::main(t.w()), &a);
    b.gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::main(t.w()), &b);
    // The tag wins only while its camera is enabled; after this the untagged A is main again.
    b.setEnabled(false);
    EXPECT_EQ(Camera::main(t.w()), &a);
    a.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(t.w()), nullptr);
}

TEST(Camera, StretchToViewCoversTheMainCamerasView) {
    RenderWorld t;
    t.rs->setScreenSize(1920, 1080);
    Camera& cam = t.camera("Cam", {3, 1, -10}, 5);
    SpriteRenderer& r = t.sprite("Sky", {0, 0, 5});
    r.setDrawMode(DrawMode::StretchToView);
    // The sprite sits at (0, 0) and the camera at (3, 1), so equal rects show that its own
    // position no longer counts.
    Rect b = r.bounds();
    Rect v = cam.viewRect();
    EXPECT_NEAR(b.width, 2 * 5 * 1920.0f / 1080.0f, 1e-3f);
    EXPECT_EQ(b, v);
}
