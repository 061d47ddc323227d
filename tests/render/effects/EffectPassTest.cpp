// The built-in looks under GL on a virtual display: each compiles and changes the fixture picture, and
// overlay quads given to a camera go under its passes while the rest stay over them.

#include <gtest/gtest.h>

#include "engine/render/EffectPasses.h"
#include "engine/render/GlBackend.h"
#include "engine/render/GlWindow.h"
#include "engine/render/ScreenEffect.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/VirtualDisplay.h"

using namespace engine;
using namespace engine::render;

// The X, D-Bus and Mesa libraries keep some memory for the life of the process; that is theirs.
extern "C" const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this function by its C name and compares each pattern with the names in
    // a leak's stack, so both the linkage and the "leak:" prefix on each line matter.
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libX11-xcb.so\nleak:libxcb.so\nleak:libGLX_mesa.so\n"
           "leak:libGLX.so\nleak:libglapi.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libSDL2\n";
}

namespace {

// Gives each test a hidden 160 x 90 GL window, the Sprites scene and its main camera. The tests
// are skipped where no display can be had.
class Passes : public testing::Test {
protected:
    void SetUp() override {
        // The display is a process-wide static, so the first test may wait for Xvfb to start and
        // later ones reuse it.
        auto& display = testing_support::VirtualDisplay::get();
        if (!display.ok()) GTEST_SKIP() << "no virtual display: " << display.why();
        GlWindow::Settings s;
        s.width = 160;
        s.height = 90;
        s.hidden = true;
        s.vsync = false;
        s.resizable = false;
        std::string err;
        // The window comes before the backend because GL calls need a current context.
        window = GlWindow::open(s, err);
        ASSERT_TRUE(window) << err;
        auto backend = GlBackend::create(err);
        ASSERT_TRUE(backend) << err;
        t.rs->setBackend(std::move(backend));
        t.rs->setScreenSize(160, 90);
        ASSERT_TRUE(t.w().loadSceneNow("Sprites", &err)) << err;
        cam = t.w().find("Main Camera");
        ASSERT_TRUE(cam);
    }
    // Replaces the GL backend while the window still exists. Members are destroyed in reverse
    // order, so the window goes before t, and a GL backend left in t would outlive its context.
    // This also runs when SetUp skipped or failed.
    void TearDown() override { t.rs->setBackend(std::make_unique<NullBackend>()); }

    // Runs a frame, lets the caller add overlay quads before finishFrame completes the picture,
    // then reads the pixels back. Each call moves the clock on by 1/60 second.
    std::vector<std::uint8_t> draw(const std::function<void()>& duringFrame = {}) {
        t.w().runFrame(1.0f / 60);
        if (duringFrame) duringFrame();
        t.rs->finishFrame();
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(t.rs->backend().readPixels(px, w, h));
        return px;
    }
    // Four bytes per pixel in rows of 160, so (20, 70) starts at byte (70 * 160 + 20) * 4 = 44880.
    // The size is fixed here and must match the window's width in SetUp.
    static Color32 at(const std::vector<std::uint8_t>& px, int x, int y) {
        const std::uint8_t* p = &px[(size_t(y) * 160 + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    testing_support::RenderWorld t;
    std::unique_ptr<GlWindow> window;
    GameObject* cam = nullptr;
};

}  // namespace

// Needs no GL, so it runs even where the Passes tests are skipped. It finds inputs by searching
// the program's text for their names.
TEST(PassTable, NamesAreUniqueAndEachHasItsProgram) {
    std::vector<std::string_view> seen;
    for (const EffectPass& p : effectPasses()) {
        EXPECT_EQ(std::count(seen.begin(), seen.end(), p.name), 0) << p.name;
        seen.push_back(p.name);
        std::string src = effectPassSource(std::string(kEffectPassPrefix) + std::string(p.name));
        EXPECT_NE(src.find("void main()"), std::string::npos) << p.name;
        for (std::string_view in : p.inputs)
            EXPECT_NE(src.find(std::string(in)), std::string::npos) << p.name << " reads no " << in;
    }
    // Adding or removing a pass means changing this count too.
    EXPECT_EQ(seen.size(), 26u);
    EXPECT_EQ(effectPassSource("effects/nothing"), "");
    EXPECT_EQ(effectPassSource("fisheye"), "") << "only under the prefix";
}

TEST_F(Passes, EveryLookCompilesAndChangesThePicture) {
    // The picture without effects, used as the reference for every pass. This works because the
    // scene itself looks the same from frame to frame.
    const std::vector<std::uint8_t> plain = draw();
    for (const EffectPass& p : effectPasses()) {
        SCOPED_TRACE(std::string(p.name));
        auto* e = cam->addComponent<ScreenEffect>();
        e->shader = std::string(kEffectPassPrefix) + std::string(p.name);
        // Inputs from 0.5 to 1.5: each look at a strength where it shows.
        float v = 0.5f;
        // The sum is made before the value is passed, so the inputs get 0.75, 1.0, 1.25 and so on.
        for (std::string_view in : p.inputs) e->setFloat(std::string(in), v += 0.25f);
        // Capturing starts before the draw, so that messages logged while the pass is first used
        // are caught.
        log::Capture cap;
        const std::vector<std::uint8_t> shown = draw();
        EXPECT_FALSE(e->broken()) << cap.text();
        EXPECT_FALSE(cap.contains("screen effect")) << cap.text();
        EXPECT_NE(shown, plain);
        // Removed at once, so that passes do not pile up and the next one starts from the plain
        // picture.
        t.w().destroyImmediate(e);
        EXPECT_EQ(draw(), plain) << "without the pass the picture is as before";
    }
}

TEST_F(Passes, QuadsForACameraGoUnderItsPassesAndTheRestOver) {
    auto* tint = cam->addComponent<ScreenEffect>();
    tint->setColor("color", {0, 1, 0, 1});
    tint->setFloat("amount", 1);
    // The overlay is given the id of the Camera component, not that of its object.
    const std::uint64_t id = cam->getComponent<Camera>()->instanceId();
    auto px = draw([&] {
        Overlay& ov = t.rs->overlay();
        // Applies to the quads that follow, until setCamera(0) returns to quads that belong to no
        // camera.
        ov.setCamera(id);
        ov.drawQuad(kNoTexture, {10, 60, 20, 20}, {0, 0, 1, 1}, {1, 1, 1, 1}, 0);  // white, through
        ov.setCamera(0);
        ov.drawQuad(kNoTexture, {40, 60, 20, 20}, {0, 0, 1, 1}, {1, 1, 1, 1}, 0);  // white, over
    });
    // Samples the middle of the quad covering x 10 to 30 and y 60 to 80. Full green tint leaves
    // only the green of white.
    EXPECT_EQ(at(px, 20, 70), (Color32{0, 255, 0, 255})) << "tinted with the camera's picture";
    EXPECT_EQ(at(px, 50, 70), (Color32{255, 255, 255, 255})) << "drawn over the passes";
    EXPECT_EQ(at(px, 40, 25).r, 0) << "the red sprite tinted";

    // A camera without passes shows its quads like any other.
    tint->setEnabled(false);
    px = draw([&] {
        Overlay& ov = t.rs->overlay();
        ov.setCamera(id);
        ov.drawQuad(kNoTexture, {10, 60, 20, 20}, {0, 0, 1, 1}, {1, 1, 1, 1}, 0);
    });
    EXPECT_EQ(at(px, 20, 70), (Color32{255, 255, 255, 255}));
}

// Nothing but time changes between the two pictures, so a difference shows that the pass received
// the clock.
TEST_F(Passes, TheClockReachesThePasses) {
    auto* e = cam->addComponent<ScreenEffect>();
    e->shader = "effects/wave";
    e->setFloat("waveIntensity", 60);
    const auto first = draw();
    t.w().runFrame(0.3f);  // real time moves on, so the wave travels
    EXPECT_NE(draw(), first);
}
