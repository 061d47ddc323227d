// The small visual helpers in a headless scene: a sprite stretched over the camera's view, the blend
// pass and its numbers, steady rotation, and the sky's turn angle.
#include <gtest/gtest.h>

#include <cmath>

#include "app/App.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "game/world/AutoRotate.h"
#include "game/world/AutoStretchSprite.h"
#include "game/world/BlendingEffect.h"
#include "game/world/SkyboxRotater.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

// Builds a one-scene game without a window and checks four visual components by their results: a
// transform's scale or angles, a material's numbers, and the effects the null backend records. The
// fixture writes the project, scene and picture to a temporary folder, makes the game from them
// and then turns recording on. Tests change a component's fields, run frames so the change takes
// effect, and read the result. The sky effect stands before the blend on the camera, and the
// recorded passes keep that order.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
   "components": [{"type": "Camera", "orthographicSize": 5, "clearColor": [0, 0, 0, 0]},
                  {"type": "ScreenEffect", "shader": "shaders/sky.frag"},
                  {"type": "SkyboxRotater", "RotationPerSecond": 10, "rotate": true},
                  {"type": "BlendingEffect", "shader": "shaders/blending.frag",
                   "mainTexture": "sprites/pic#all", "normalTexture": "sprites/pic#all"}]},
  {"name": "Backdrop", "transform": {"position": [0, 0, 5], "scale": [3, 7, 1]},
   "components": [{"type": "SpriteRenderer", "sprite": "sprites/pic#all"},
                  {"type": "AutoStretchSprite"}]},
  {"name": "Sun", "components": [{"type": "AutoRotate", "rotation": [0, 0, 90], "speed": 2}]}
]})";

struct Utilities : testing::Test {
    // Must stay above game: members are destroyed in reverse order, so the game goes before the
    // folder it was loaded from.
    testing_support::TempDir dir;
    bramko::Game game;
    World& w() { return *game.world; }

    void SetUp() override {
        dir.write("content/project.json", R"({"buildList": ["Sky"], "startupScene": "Sky",
            "screen": {"width": 1920, "height": 1080}})");
        dir.write("content/scenes/Sky.json", kScene);
        // 8 x 4 pixels at 2 a unit: a 4 x 2 sprite.
        dir.write("content/sprites/pic.sprite.json", R"({"texture": "pic.png", "pixelsPerUnit": 2,
            "frames": {"all": {"rect": [0, 0, 8, 4], "pivot": [0.5, 0.5]}}})");
        std::string err;
        // 8 x 4 pixels of four bytes each make 128 bytes, all set to 200. The tests depend on the
        // picture's size, not on what it shows.
        ASSERT_TRUE(render::writePng((dir.path() / "content/sprites/pic.png").string(), 8, 4,
                                     std::vector<std::uint8_t>(8 * 4 * 4, 200), err))
            << err;
        bramko::Options o;
        o.mode = bramko::Options::Mode::Headless;
        o.content = (dir.path() / "content").string();
        o.prefs = (dir.path() / "prefs").string();
        ASSERT_TRUE(bramko::makeGame(game, o, true, err)) << err;
        // The cast is unchecked and relies on Headless mode above giving a NullBackend. Recording
        // has to be on before the first frame, or passes() finds nothing to read.
        static_cast<render::NullBackend&>(w().subsystem<render::RenderSystem>()->backend()).record = true;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w().runFrame(1.0f / 60);
    }
    bramko::BlendingEffect& blend() { return *w().findFirst<bramko::BlendingEffect>(); }
    // Lists the shaders of the first recorded pass in the order they are applied. At least one
    // frame must have run before the call.
    std::vector<std::string> passes() {
        std::vector<std::string> out;
        auto& null = static_cast<render::NullBackend&>(w().subsystem<render::RenderSystem>()->backend());
        for (auto* e : null.passes().at(0).effects) out.push_back(e->shader);
        return out;
    }
};

}  // namespace

TEST_F(Utilities, AStretchedSpriteCoversTheViewWhateverItsShape) {
    frames(1);
    // View 10 units high on a 1920 x 1080 screen: 17.78 wide; the sprite is 4 x 2.
    Vec3 s = w().find("Backdrop")->transform().localScale();
    // The width is 10 x 1920 / 1080 = 17.78 units, so x becomes 17.78 / 4 = 4.44 and y becomes 10
    // / 2 = 5. The scene's scale of 3 and 7 is replaced, not multiplied, and z stays 1.
    EXPECT_NEAR(s.x, 17.7778f / 4, 1e-3);
    EXPECT_NEAR(s.y, 5, 1e-4);
    EXPECT_EQ(s.z, 1);
    // It follows the camera's size on the next physics step, and stops when told.
    w().find("Main Camera")->getComponent<render::Camera>()->orthographicSize = 2.5f;
    // The sprite is fitted on physics steps, not on drawn frames, so several frames are run to
    // take one in. Half-height 2.5 makes the view 5 units high, and 5 / 2 gives a scale of 2.5.
    frames(3);
    EXPECT_NEAR(w().find("Backdrop")->transform().localScale().y, 2.5f, 1e-4);
    w().find("Backdrop")->getComponent<bramko::AutoStretchSprite>()->ExecuteOnUpdate = false;
    w().find("Main Camera")->getComponent<render::Camera>()->orthographicSize = 5;
    frames(3);
    // With the camera back at 5 an active sprite would return to scale 5; staying at 2.5 shows
    // that the switch holds.
    EXPECT_NEAR(w().find("Backdrop")->transform().localScale().y, 2.5f, 1e-4);
}

TEST_F(Utilities, TheBlendAmountLiesBetweenItsEndsAndInZeroToOne) {
    struct Case {
        float amount, lo, hi, want;
    };
    // With ends 0.2 and 0.6, an amount of 2 comes down to 0.6 and -1 comes up to 0.2. In the last
    // two cases the amount already lies between its ends and passes unchanged.
    for (Case c : {Case{2, 0.2f, 0.6f, 0.6f}, Case{-1, 0.2f, 0.6f, 0.2f}, Case{0.5f, 0, 1, 0.5f},
                   Case{1, 0.5f, 3, 1}}) {
        blend().amount = c.amount;
        blend().minBlendingValue = c.lo;
        blend().maxBlendingValue = c.hi;
        // The fields reach the material only when a frame runs.
        frames(1);
        ASSERT_TRUE(blend().material);
        // The fallback -1 lies outside zero to one, so a value that was never set cannot match.
        EXPECT_FLOAT_EQ(blend().material->getFloat("_BlendAmount", -1), c.want) << c.amount;
    }
    // The scene gives no distortion, so 0.1 is the default.
    EXPECT_FLOAT_EQ(blend().material->getFloat("_Distortion", -1), 0.1f);
    EXPECT_EQ(passes(), (std::vector<std::string>{"shaders/sky.frag", "shaders/blending.frag"}));
}

TEST_F(Utilities, ABlendWithoutItsShaderLeavesThePictureAlone) {
    // Cleared before the first frame, so there has been no chance to make a material yet.
    blend().shader.clear();
    frames(2);
    EXPECT_FALSE(blend().material) << "no material made";
    EXPECT_EQ(passes(), std::vector<std::string>{"shaders/sky.frag"});
    // Made and then losing a picture: the pass goes off again.
    blend().shader = "shaders/blending.frag";
    frames(1);
    // Confirms that the blend pass is on, so that its absence below is due to the lost picture.
    EXPECT_EQ(passes().size(), 2u);
    // One missing picture is enough to drop the pass, even though the shader and the other picture
    // are still set.
    blend().normalTexture.reset();
    frames(1);
    EXPECT_EQ(passes(), std::vector<std::string>{"shaders/sky.frag"});
}

TEST_F(Utilities, RotationIsSteadyAndTheSkyAngleFollowsGameTime) {
    frames(30);  // half a second
    // 90 degrees a second at speed 2 for half a second gives 90 degrees.
    EXPECT_NEAR(w().find("Sun")->transform().localEulerAngles().z, 90, 0.05);
    auto* sky = w().find("Main Camera")->getComponent<render::ScreenEffect>();
    // Ten degrees for each second of game time, about 5 after these frames. The value is kept to
    // compare with after the stop.
    const float at = float(w().time().time) * 10;
    EXPECT_NEAR(sky->getFloat("_Rotation", -1), at, 1e-3) << "an angle from the clock, not a step";
    // The scene starts with rotate on, so one toggle turns it off; 30 more frames would otherwise
    // add about 5 degrees.
    w().find("Main Camera")->getComponent<bramko::SkyboxRotater>()->ToggleSkyboxRotation();
    frames(30);
    EXPECT_NEAR(sky->getFloat("_Rotation", -1), at, 1e-3) << "stopped";
    w().find("Sun")->getComponent<bramko::AutoRotate>()->rotate = false;
    const float z = w().find("Sun")->transform().localEulerAngles().z;
    frames(10);
    // Compared exactly, with no tolerance, because a stopped object's angle should not change at
    // all.
    EXPECT_EQ(w().find("Sun")->transform().localEulerAngles().z, z);
}
