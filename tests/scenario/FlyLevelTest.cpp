// The flying level played headless: flown from the start through the finish into the next level with
// each kind of hands; a death after a checkpoint that restarts there with "D", "O", "G" put back; the
// culling by distance; the backgrounds that loop without a jump and stop at the finish.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/PersistentKeys.h"
#include "game/player/Plane.h"
#include "game/world/ScrollingScript.h"
#include "tests/scenario/FlyRun.h"

using namespace engine;
using scenario::Hands;
using scenario::Level;
using scenario::Pilot;

namespace {

constexpr const char* kFly = "(10) FlyLevel";
constexpr const char* kNext = "(12) Scene2AfterFlyLoad";
constexpr float kFinishX = 386;
constexpr float kMostSecondsBetweenCheckpoints = 30;
const float kCheckpoints[] = {70, 180, 275};

Vec3 posOf(Level& l, const char* path) { return l.w().findPath(path)->transform().position(); }

}  // namespace

class FlyThrough : public testing::TestWithParam<Hands> {};

TEST_P(FlyThrough, FromTheStartThroughTheFinishIntoTheNextLevel) {
    log::Capture logged;
    Level l(kFly);
    Pilot p{l, GetParam()};
    p.frames(5);
    float lastCheckpointAt = 0, longest = 0;
    for (float x : kCheckpoints) {
        ASSERT_TRUE(p.flyTo(x + 1)) << "down at " << p.at().x << ", " << p.at().y;
        float now = float(l.w().time().time);
        longest = std::max(longest, now - lastCheckpointAt);
        lastCheckpointAt = now;
        EXPECT_NEAR(l.w().store().getFloat("X"), x, 0.01) << "the checkpoint at " << x << " was taken";
        EXPECT_NEAR(posOf(l, "Main Camera").x, p.at().x, 0.01) << "the camera follows the craft";
    }
    std::string loaded;
    int id = l.w().addSceneLoadedListener([&](const Scene& s) { loaded = s.name; });
    ASSERT_TRUE(p.flyTo(kFinishX - 2)) << "down at " << p.at().x << ", " << p.at().y;
    longest = std::max(longest, float(l.w().time().time) - lastCheckpointAt);
    EXPECT_TRUE(l.w().findAll<bramko::ScrollingScript>(true).empty()) << "the finish stops the backgrounds";
    for (int f = 0; f < 600 && loaded.empty(); ++f) p.frames(1);
    l.w().removeSceneLoadedListener(id);
    EXPECT_EQ(loaded, kNext);
    EXPECT_GT(p.lowestHp, 0);
    EXPECT_GT(p.shots, 0);
    EXPECT_LE(longest, kMostSecondsBetweenCheckpoints);
    EXPECT_FALSE(logged.contains("error: ")) << logged.text();
    EXPECT_FALSE(l.w().store().hasKey("X")) << "the next level starts at its start";
}

INSTANTIATE_TEST_SUITE_P(EachHands, FlyThrough, testing::Values(Hands::Keyboard, Hands::Pad, Hands::Fingers),
                         [](const testing::TestParamInfo<Hands>& i) { return scenario::handsId(i.param); });

namespace {

// Loads the scene again through the restart window's key, as a player does after a death.
void restartAfterDeath(Level& l, Pilot& p) {
    std::string loaded;
    int id = l.w().addSceneLoadedListener([&](const Scene& s) { loaded = s.name; });
    for (int f = 0; f < 200 && !l.w().findPath("Canvas/Restart")->activeSelf(); ++f) p.frames(1);
    ASSERT_TRUE(l.w().findPath("Canvas/Restart")->activeSelf()) << "the restart window shows";
    l.key("R", true);
    p.frames(1);
    l.key("R", false);
    for (int f = 0; f < 10 && loaded.empty(); ++f) p.frames(1);
    l.w().removeSceneLoadedListener(id);
    ASSERT_EQ(loaded, kFly);
}

}  // namespace

// Past the first checkpoint the craft is shot down; the level restarts 7 units ahead of the checkpoint
// and the balloon, the cloud bank and the tree row ("D", "O", "G") are where the checkpoint saw them,
// also when the stored text was written with a decimal comma.
TEST(FlyLevel, ADeathAfterACheckpointRestartsThereWithTheMarkedObjectsPutBack) {
    log::Capture logged;
    Level l(kFly);
    Pilot p{l, Hands::Keyboard};
    p.frames(5);
    ASSERT_TRUE(p.flyTo(kCheckpoints[0] + 3));
    p.letGo();
    Store& store = l.w().store();
    ASSERT_TRUE(store.hasKey("D") && store.hasKey("O") && store.hasKey("G"));
    auto stored = [&](const char* key) {
        return bramko::keys::positionFromText(store.getString(key)).value();
    };
    Vec2 d = stored("D"), o = stored("O"), g = stored("G");
    EXPECT_NEAR(store.getFloat("X"), kCheckpoints[0], 1e-3);
    std::string comma = store.getString("D");
    std::replace(comma.begin(), comma.end(), '.', ',');
    store.setString("D", comma);
    // The three keep drifting after the checkpoint: the restart must move them back.
    p.frames(120);
    EXPECT_GT(std::abs(posOf(l, "Clouds/CloudBank").x - o.x), 1);

    l.w().sendMessage(*l.hero(), "MakeDamage", 100);
    ASSERT_TRUE(p.hp()->dead());
    restartAfterDeath(l, p);
    p.frames(1);
    // One frame of drift since they were put back: at most a few hundredths of a unit.
    EXPECT_NEAR(l.heroAt().x, kCheckpoints[0] + bramko::Plane::kAheadOfCheckpoint, 0.2);
    for (auto [path, at] :
         {std::pair{"Balloon", d}, std::pair{"Clouds/CloudBank", o}, std::pair{"Ground", g}}) {
        EXPECT_NEAR(posOf(l, path).x, at.x, 0.05) << path;
        EXPECT_NEAR(posOf(l, path).y, at.y, 0.05) << path;
    }
    EXPECT_EQ(p.hp()->hp, 10);
    EXPECT_LT(p.hp()->immune, bramko::PlaneHP::kImmuneFor) << "far from the start: the full immunity";
    // Nothing the death sets off goes unanswered (an animation event with no receiver is a warning).
    EXPECT_FALSE(logged.contains("error: ") || logged.contains("warning: ")) << logged.text();
}

TEST(FlyLevel, WavesFarAheadStayOffUntilTheCraftComesNear) {
    Level l(kFly);
    Pilot p{l, Hands::Keyboard};
    p.frames(5);
    EXPECT_TRUE(l.w().findPath("Wave 1")->activeSelf());
    for (const char* far : {"Wave 3", "Wave 4", "Wave 5"})
        EXPECT_FALSE(l.w().findPath(far)->activeSelf()) << far;
    ASSERT_TRUE(p.flyTo(230));
    p.frames(110);  // a pass of the culling is at most 2 s away
    EXPECT_TRUE(l.w().findPath("Wave 5")->activeSelf()) << "292 is within 70 of 230";
    EXPECT_FALSE(l.w().findPath("Wave 1")->activeSelf()) << "32 is far behind";
}

// The strips' pictures move on smoothly frame after frame: their place within one repeat of the
// picture changes by a small step, never by a jump, while the camera follows the craft.
TEST(FlyLevel, TheBackgroundsLoopWithoutAJumpAndStopAtTheFinish) {
    Level l(kFly);
    Pilot p{l, Hands::Keyboard};
    p.steer(1, 0);
    p.frames(2);
    constexpr float kPicture = 16;
    auto phase = [&](const char* path) {
        float x = posOf(l, path).x - posOf(l, "Main Camera").x;
        return x - std::floor(x / kPicture) * kPicture;
    };
    const char* strips[] = {"City/Strip", "Far Hills/Strip", "Clouds/CloudBank"};
    float last[3];
    for (int i = 0; i < 3; ++i) last[i] = phase(strips[i]);
    for (int f = 0; f < 600; ++f) {
        p.frames(1);
        for (int i = 0; i < 3; ++i) {
            float now = phase(strips[i]);
            float step = std::abs(now - last[i]);
            step = std::min(step, kPicture - step);
            // The craft flies at 9 units/s and the camera with it: at most 0.3 units a frame.
            EXPECT_LT(step, 0.3f) << strips[i] << " at frame " << f;
            last[i] = now;
        }
    }
    EXPECT_FALSE(l.w().findAll<bramko::ScrollingScript>(true).empty());
    ASSERT_TRUE(p.flyTo(kFinishX - 8));
    p.frames(2);
    EXPECT_TRUE(l.w().findAll<bramko::ScrollingScript>(true).empty());
    float ground = posOf(l, "Ground").x, bank = posOf(l, "Clouds/CloudBank").x;
    p.frames(30);
    EXPECT_FLOAT_EQ(posOf(l, "Ground").x, ground);
    EXPECT_FLOAT_EQ(posOf(l, "Clouds/CloudBank").x, bank);
}

namespace {

// The x extent covered by the sprites under root (copies side by side), merged; false with where
// the first gap is when they leave one inside [from, to].
bool covers(GameObject& root, float from, float to, std::string& gap) {
    std::vector<std::pair<float, float>> spans;
    for (auto* r : root.getComponentsInChildren<render::SpriteRenderer>()) {
        Rect b = r->bounds();
        spans.emplace_back(b.x, b.xMax());
    }
    std::sort(spans.begin(), spans.end());
    float reached = from;
    for (auto [a, b] : spans) {
        if (a > reached + 1e-3f) break;
        reached = std::max(reached, b);
    }
    if (reached >= to) return true;
    gap = "uncovered from x " + std::to_string(reached);
    return false;
}

}  // namespace

// Wherever the camera goes in a level, each background strip covers the whole width of the view (the
// flying level's tree row drifts on as the test goes: 17 s of it).
TEST(Backdrops, EveryStripCoversTheViewWhereverTheCameraIs) {
    struct Case {
        const char* scene;
        std::vector<const char*> strips;
        float length;
    } cases[] = {
        {"Scene1", {"Trees"}, 252},
        {"(7) Scene2", {"Trees"}, 312},
        {kNext, {"Trees", "City"}, 260},
        {kFly, {"City/Strip", "Far Hills/Strip", "Ground"}, 380},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Level l(c.scene);
        l.frames(2);
        GameObject* cam = l.w().findWithTag("MainCamera");
        auto* follow = cam->getComponent(std::string_view("CameraController"));
        ASSERT_NE(follow, nullptr);
        static_cast<Behaviour*>(follow)->setEnabled(false);
        auto* camera = cam->getComponent<render::Camera>();
        // The camera's own range: its bounds keep half a view inside either end.
        for (float x = 8.9f; x <= c.length - 8.9f; x += 0.37f) {
            cam->transform().setPosition({x, cam->transform().position().y, -10});
            l.frames(1);
            Rect view = camera->viewRect();
            for (const char* strip : c.strips) {
                std::string gap;
                ASSERT_TRUE(covers(*l.w().findPath(strip), view.x, view.xMax(), gap))
                    << strip << " with the camera at " << x << ": " << gap;
            }
        }
    }
}
