// The playground played headless with keyboard and mouse: every character of it moves as its station's
// sign says — the runner runs, turns and jumps on Space; the mover jumps once more in the air; the
// jumper only jumps, twice at most; both cats walk, run, lose a life to fire and die of water; the
// gunner faces and aims at the mouse and his bullets hit the targets; the station markers stay put.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/player/Cat.h"
#include "game/player/CharacterControllerScript.h"
#include "game/player/DoubleJump.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerPos.h"
#include "game/player/Weapon2D.h"
#include "game/player/Weapon2DBullet.h"
#include "game/player/newAnim.h"
#include "tests/scenario/LevelRun.h"

using namespace engine;
using scenario::Level;

namespace {

// The playground's floors: the top row of stations stands on y 10, the bottom row on y 2.
constexpr float kTopFloor = 10, kBottomFloor = 2;
constexpr float kHalfHeight = 0.5f;  // from a character's centre to its feet, units

struct Playground : Level {
    Playground() : Level("Playground") { frames(5); }

    GameObject& get(const char* path) {
        GameObject* o = w().findPath(path);
        EXPECT_TRUE(o) << path;
        return *o;
    }
    Vec3 at(const char* path) { return get(path).transform().position(); }
    physics::Body& body(const char* path) { return *get(path).getComponent<physics::Body>(); }
    anim::Animator& animator(const char* path) { return *get(path).getComponent<anim::Animator>(); }
    void tapKey(const char* name) {
        key(name, true);
        frames(1);
        key(name, false);
    }
    /// Runs until path's vertical speed turns downward (a press just made takes a frame or two to
    /// reach the body: physics steps come first in a frame, and a 60 Hz frame may hold none); the
    /// highest its centre got.
    float peakOf(const char* path, int maxFrames = 120) {
        float highest = at(path).y;
        for (int f = 0; f < maxFrames; ++f) {
            frames(1);
            highest = std::max(highest, at(path).y);
            if (f >= 2 && body(path).velocity().y < 0) break;
        }
        return highest;
    }
    void untilStanding(const char* path) {
        for (int f = 0, still = 0; f < 240 && still < 3; ++f) {
            frames(1);
            still = body(path).velocity().y == 0 ? still + 1 : 0;
        }
    }
    /// Puts the mouse on a world point.
    void mouseAt(Vec3 world) {
        Vec3 s = render::Camera::main(w())->worldToScreen(world);
        feed("mouse", {{"mouse", {{"x", s.x}, {"y", s.y}}}});
    }
    void mouseButton(int b, bool down) { feed("mouse", {{"mouse", {{"button", b}, {"down", down}}}}); }
    void feed(const char* kind, const Json& e) {
        std::string error;
        ASSERT_TRUE(w().subsystem<input::Input>()->feedScripted(kind, e, "", error)) << error;
    }
};

TEST(PlaygroundRunner, RunsAlongTheAxisTurnsToFaceItAndJumpsOnSpaceOnly) {
    Playground p;
    auto& runner = *p.get("Runner").getComponent<bramko::CharacterControllerScript>();
    EXPECT_TRUE(runner.isGrounded);
    EXPECT_NEAR(p.at("Runner").y, kTopFloor + kHalfHeight, 0.05f);

    float x0 = p.at("Runner").x;
    p.key("RightArrow", true);
    p.frames(30);
    EXPECT_GT(p.at("Runner").x, x0 + 2) << "half a second along the smoothed axis";
    EXPECT_NEAR(p.body("Runner").velocity().x, runner.moveSpeed, 0.01f) << "the axis is full by now";
    EXPECT_FLOAT_EQ(p.animator("Runner").getFloat("Speed"), 1);
    EXPECT_TRUE(runner.isFacingRight);
    p.key("RightArrow", false);
    p.key("LeftArrow", true);
    p.frames(30);
    p.key("LeftArrow", false);
    EXPECT_FALSE(runner.isFacingRight);
    EXPECT_LT(p.get("Runner").transform().localScale().x, 0) << "turned by its scale";
    p.frames(30);

    // "Jump" (the Up arrow) is not his: only Space is.
    p.tapKey("UpArrow");
    EXPECT_FLOAT_EQ(p.body("Runner").velocity().y, 0);
    float ground = p.at("Runner").y;
    p.tapKey("Space");
    p.frames(5);  // the ground circle lets go once he is up by its radius
    EXPECT_FALSE(runner.isGrounded);
    EXPECT_FALSE(p.animator("Runner").getBool("Ground"));
    EXPECT_GT(p.animator("Runner").getFloat("vSpeed"), 0);
    float peak = p.peakOf("Runner");
    // 1300 N for one 0.02 s step on his 2.6 kg: 10 units/s up, under twice the world's gravity.
    EXPECT_NEAR(peak - ground, 100 / (2 * 2 * 9.81f), 0.3f);
    p.untilStanding("Runner");
    EXPECT_TRUE(runner.isGrounded);
    EXPECT_TRUE(p.animator("Runner").getBool("Ground"));
}

TEST(PlaygroundMover, AJumpInTheAirGoesHigherAndOnlyOnce) {
    float single = 0, twice = 0, thrice = 0;
    for (int presses : {1, 2, 3}) {
        Playground p;
        float ground = p.at("Mover").y;
        p.tapKey("UpArrow");
        float peak = p.peakOf("Mover");
        for (int i = 1; i < presses; ++i) {
            p.tapKey("UpArrow");
            peak = std::max(peak, p.peakOf("Mover"));
        }
        (presses == 1 ? single : presses == 2 ? twice : thrice) = peak - ground;
    }
    // Each jump sets 10 units/s up under twice the world's gravity: 2.55 units; the second one from
    // the top of the first doubles it; a third press does nothing.
    EXPECT_NEAR(single, 100 / (2 * 2 * 9.81f), 0.3f);
    EXPECT_NEAR(twice, 2 * single, 0.3f);
    EXPECT_FLOAT_EQ(thrice, twice);
    EXPECT_LT(single, 3) << "the ledge 3 units up needs the second jump";
}

TEST(PlaygroundMover, ReachesTheLedgeWithTheSecondJumpAndGivesUpAnUnusedOneOnLanding) {
    Playground p;
    auto& mover = *p.get("Mover").getComponent<bramko::PlayerMove>();
    p.tapKey("UpArrow");
    p.untilStanding("Mover");
    EXPECT_TRUE(mover.isGrounded);
    EXPECT_FALSE(mover.canDoubleJumpNow()) << "landing without the second jump gives it up";

    // Up, up again at the top, and right onto the ledge (its top 3 units over the floor at x 17..21).
    p.tapKey("UpArrow");
    p.peakOf("Mover");
    p.tapKey("UpArrow");
    p.key("RightArrow", true);
    p.frames(60);
    p.key("RightArrow", false);
    p.untilStanding("Mover");
    EXPECT_GT(p.at("Mover").x, 17);
    EXPECT_NEAR(p.at("Mover").y, kTopFloor + 3 + kHalfHeight, 0.05f) << "he stands on the ledge";
    EXPECT_FALSE(mover.isLookingLeft);
    p.frames(30);  // the smoothed axis runs down
    EXPECT_FLOAT_EQ(p.animator("Mover").getFloat("speed"), 0);

    // The left mouse button shows the firing poses; in the air as well.
    p.mouseButton(0, true);
    p.frames(2);
    EXPECT_TRUE(p.animator("Mover").getBool("idle_fire"));
    EXPECT_TRUE(p.animator("Mover").getBool("run_fire"));
    EXPECT_FALSE(p.animator("Mover").getBool("jump_fire"));
    p.mouseButton(0, false);
    p.frames(2);
    EXPECT_FALSE(p.animator("Mover").getBool("idle_fire"));
    p.key("LeftArrow", true);
    p.frames(10);
    p.key("LeftArrow", false);
    EXPECT_TRUE(mover.isLookingLeft);
    EXPECT_LT(p.get("Mover").transform().localScale().x, 0);
}

TEST(PlaygroundJumper, JumpsTwiceAtMostAndNeverMovesSideways) {
    Playground p;
    auto& jumper = *p.get("Jumper").getComponent<bramko::DoubleJump>();
    Vec3 start = p.at("Jumper");
    p.key("RightArrow", true);
    p.frames(30);
    EXPECT_FLOAT_EQ(jumper.horizontalCommand(), jumper.moveSpeed) << "read, but not used";
    EXPECT_FLOAT_EQ(p.at("Jumper").x, start.x);
    p.key("RightArrow", false);

    p.tapKey("UpArrow");
    float first = p.peakOf("Jumper");
    EXPECT_FALSE(jumper.isOnTheGround());
    EXPECT_TRUE(jumper.isDoubleJumpAllowed());
    p.tapKey("UpArrow");
    EXPECT_FALSE(jumper.isDoubleJumpAllowed());
    float second = p.peakOf("Jumper");
    p.tapKey("UpArrow");  // a third press falls on
    EXPECT_LT(p.body("Jumper").velocity().y, 0);
    // 500 N over one step on 1 kg: 10 units/s up each time, under twice the world's gravity.
    float h = 100 / (2 * 2 * 9.81f);
    EXPECT_NEAR(first - start.y, h, 0.3f);
    EXPECT_NEAR(second - start.y, 2 * h, 0.4f);
    p.untilStanding("Jumper");
    EXPECT_NEAR(p.at("Jumper").y, start.y, 0.05f);
    EXPECT_TRUE(jumper.isDoubleJumpAllowed());
}

// The two cats are the same animal; only their running and falling flags are named apart.
struct CatCase {
    const char* object;
    const char* running;
    const char* falling;
    float fireX, waterX;  // where its pen's fire and water stand
};

void PrintTo(const CatCase& c, std::ostream* os) { *os << c.object; }

class PlaygroundCat : public testing::TestWithParam<CatCase> {
protected:
    static const bramko::CatBody& state(Playground& p) {
        GameObject& o = p.get(GetParam().object);
        if (auto* c = o.getComponent<bramko::Cat>()) return c->state();
        return o.getComponent<bramko::newAnim>()->state();
    }
};

TEST_P(PlaygroundCat, WalksRunsAndJumpsFromStandingWithItsOwnFlags) {
    const CatCase& k = GetParam();
    Playground p;
    anim::Animator& a = p.animator(k.object);
    p.key("RightArrow", true);
    p.frames(3);
    EXPECT_FLOAT_EQ(p.body(k.object).velocity().x, bramko::CatBody::kWalkSpeed)
        << "the raw axis: no build-up";
    EXPECT_TRUE(a.getBool("isWalking"));
    EXPECT_FALSE(a.getBool(k.running));
    p.key("LeftShift", true);
    p.frames(2);
    EXPECT_FLOAT_EQ(p.body(k.object).velocity().x, bramko::CatBody::kRunSpeed);
    EXPECT_TRUE(a.getBool(k.running));
    p.key("DownArrow", true);
    p.frames(2);
    EXPECT_TRUE(a.getBool("isSliding"));
    p.key("DownArrow", false);
    p.key("LeftShift", false);
    p.key("RightArrow", false);
    p.frames(2);
    EXPECT_FALSE(a.getBool("isSliding"));
    EXPECT_FALSE(a.getBool(k.running));

    p.key("LeftArrow", true);
    p.frames(2);
    p.key("LeftArrow", false);
    p.frames(1);
    EXPECT_FALSE(state(p).facingRight);
    EXPECT_LT(p.get(k.object).transform().localScale().x, 0);

    float ground = p.at(k.object).y;
    p.tapKey("UpArrow");
    p.frames(2);
    EXPECT_TRUE(a.getBool("isJumping"));
    float peak = p.peakOf(k.object);
    p.frames(3);
    EXPECT_TRUE(a.getBool(k.falling));
    EXPECT_FALSE(a.getBool("isJumping"));
    // 600 N for one step on its 1.2 kg: 10 units/s up under twice the world's gravity.
    EXPECT_NEAR(peak - ground, 100 / (2 * 2 * 9.81f), 0.3f);
    p.tapKey("UpArrow");  // no jump from the air
    EXPECT_LE(p.body(k.object).velocity().y, 0);
    p.untilStanding(k.object);
    EXPECT_FALSE(a.getBool(k.falling));
}

TEST_P(PlaygroundCat, FireCostsALifeAndPushesItBackWaterKillsIt) {
    const CatCase& k = GetParam();
    Playground p;
    p.key("RightArrow", true);
    for (int f = 0; f < 120 && state(p).healthPoints == 3; ++f) p.frames(1);
    ASSERT_EQ(state(p).healthPoints, 2) << "it walked into the fire at x " << k.fireX;
    EXPECT_TRUE(state(p).isHurting);
    EXPECT_FALSE(state(p).isDead);
    EXPECT_EQ(p.animator(k.object).currentStateName(), "hurt");
    p.frames(3);
    EXPECT_LT(p.body(k.object).velocity().x, 0) << "knocked back against its facing";
    EXPECT_GT(p.at(k.object).y, kBottomFloor + kHalfHeight) << "and up";
    p.frames(30);
    EXPECT_FALSE(state(p).isHurting) << "half a second later";
    p.key("RightArrow", false);

    // Past the fire, into the water: dead at once with two lives left.
    p.get(k.object).transform().setPosition({k.fireX + 1.5f, kBottomFloor + kHalfHeight, 0});
    p.frames(2);
    p.key("RightArrow", true);
    for (int f = 0; f < 120 && !state(p).isDead; ++f) p.frames(1);
    EXPECT_TRUE(state(p).isDead);
    EXPECT_EQ(state(p).healthPoints, 2);
    EXPECT_FLOAT_EQ(state(p).dirX, 0);
    p.frames(20);
    EXPECT_EQ(p.animator(k.object).currentStateName(), "dead");
    float x = p.at(k.object).x;
    p.frames(30);
    EXPECT_NEAR(p.at(k.object).x, x, 0.01f) << "a dead cat walks no more";
    EXPECT_LT(x, k.waterX + 0.6f);
}

TEST_P(PlaygroundCat, TheThirdFireKillsIt) {
    const CatCase& k = GetParam();
    Playground p;
    for (int life = 3; life > 0; --life) {
        p.get(k.object).transform().setPosition({k.fireX - 1.2f, kBottomFloor + kHalfHeight, 0});
        p.frames(40);  // the last hurt is over and it stands again
        p.key("RightArrow", true);
        for (int f = 0; f < 60 && state(p).healthPoints == life; ++f) p.frames(1);
        p.key("RightArrow", false);
        EXPECT_EQ(state(p).healthPoints, life - 1);
    }
    EXPECT_TRUE(state(p).isDead);
}

INSTANTIATE_TEST_SUITE_P(BothCats, PlaygroundCat,
                         testing::Values(CatCase{"Cat", "isRunning", "isFalling", 5, 9},
                                         CatCase{"Cat Too", "run", "fall", 15, 20}),
                         [](const testing::TestParamInfo<CatCase>& i) {
                             return std::string(i.param.running) == "run" ? "newAnim" : "Cat";
                         });

int liveBullets(Playground& p) { return int(p.w().findAll<bramko::Weapon2DBullet>().size()); }

TEST(PlaygroundGun, FacesAndAimsAtTheMouseWithinItsAngles) {
    Playground p;
    auto& gun = *p.get("Gunner").getComponent<bramko::Weapon2D>();
    Transform& arm = *gun.zRotate;
    // With the mouse at the screen's corner he has turned left; facing right moves his shoulder.
    p.mouseAt(arm.position() + Vec3{3, 0, 0});
    p.frames(2);
    Vec3 shoulder = arm.position();

    p.mouseAt(shoulder + Vec3{3, 1.5f, 0});
    p.frames(2);
    EXPECT_FLOAT_EQ(gun.invert, 1);
    EXPECT_NEAR(gun.mouse.x, shoulder.x + 3, 0.1f);
    EXPECT_NEAR(gun.mouse.y, shoulder.y + 1.5f, 0.1f);
    EXPECT_NEAR(arm.angleZ(),
                std::atan2(gun.mouse.y - shoulder.y, gun.mouse.x - shoulder.x) * 180 / float(M_PI), 0.01f);

    p.mouseAt(shoulder + Vec3{1, 5, 0});
    p.frames(2);
    EXPECT_NEAR(arm.eulerAngles().z, gun.maxAngle, 0.5f) << "clamped";

    // The mouse on his left: he turns round, and the aim is measured the other way.
    p.mouseAt(shoulder + Vec3{-3, 1.5f, 0});
    p.frames(2);
    EXPECT_FLOAT_EQ(gun.invert, -1);
    EXPECT_LT(gun.flipParent->localScale().x, 0);
    // The mirrored arm shows pointing up to the left, and that is where it shoots.
    Vec3 shown = arm.right();
    EXPECT_NEAR(std::atan2(shown.y, -shown.x) * 180 / float(M_PI), std::atan2(1.5f, 3.0f) * 180 / float(M_PI),
                1);
    gun.Shoot();
    EXPECT_NEAR(gun.direction.x, shown.x, 1e-4f);
    EXPECT_NEAR(gun.direction.y, shown.y, 1e-4f);
    p.frames(2);
    EXPECT_FLOAT_EQ(gun.invert, -1) << "and stays turned";
}

TEST(PlaygroundGun, RightButtonShootsAtTheMouseAndTheBulletHitsTheTarget) {
    log::Capture logged;
    Playground p;
    auto& gun = *p.get("Gunner").getComponent<bramko::Weapon2D>();
    for (const char* target : {"Target Right", "Target Left"}) {
        p.mouseAt(p.at(target));
        p.frames(2);
        int before = gun.bulletCountInt;
        p.mouseButton(bramko::Weapon2D::kFireButton, true);
        p.frames(1);
        p.mouseButton(bramko::Weapon2D::kFireButton, false);
        EXPECT_EQ(gun.bulletCountInt, before - 1) << "the press fires at once";
        EXPECT_EQ(liveBullets(p), 1);
        for (int f = 0; f < 60 && liveBullets(p) > 0; ++f) p.frames(1);
        EXPECT_EQ(liveBullets(p), 0) << "it went at the target";
        EXPECT_TRUE(logged.contains(std::string(target) + " (Weapon2DTarget): Ok!")) << logged.text();
    }
}

TEST(PlaygroundGun, HoldingFiresAtItsRateUntilTheMagazineIsEmptyThenReloads) {
    Playground p;
    auto& gun = *p.get("Gunner").getComponent<bramko::Weapon2D>();
    p.mouseAt(p.at("Target Right"));
    p.mouseButton(bramko::Weapon2D::kFireButton, true);
    p.frames(1);
    EXPECT_EQ(gun.bulletCountInt, gun.bulletCount - 1);
    // One more shot each time more than fireRate seconds have been held.
    int framesPerShot = int(std::floor(gun.fireRate * 60)) + 1;
    p.frames(framesPerShot);
    EXPECT_EQ(gun.bulletCountInt, gun.bulletCount - 2);
    for (int f = 0; f < 60 * 10 && gun.bulletCountInt > 0; ++f) p.frames(1);
    EXPECT_EQ(gun.bulletCountInt, 0);
    p.frames(1);
    EXPECT_TRUE(gun.reload) << "held on an empty magazine";
    p.frames(int(gun.reloadTime * 60) - 10);
    EXPECT_TRUE(gun.reload);
    EXPECT_EQ(gun.bulletCountInt, 0);
    p.mouseButton(bramko::Weapon2D::kFireButton, false);
    p.frames(20);
    EXPECT_FALSE(gun.reload);
    EXPECT_EQ(gun.bulletCountInt, gun.bulletCount);

    // R reloads a magazine that is not full, and does nothing to a full one.
    p.tapKey("R");
    EXPECT_FALSE(gun.reload);
    p.mouseButton(bramko::Weapon2D::kFireButton, true);
    p.frames(1);
    p.mouseButton(bramko::Weapon2D::kFireButton, false);
    p.tapKey("R");
    EXPECT_TRUE(gun.reload);
    EXPECT_EQ(gun.bulletCountInt, 0);
}

// Pellets and their spread, with the direction read back from each pellet's flight.
TEST(PlaygroundGun, AccuracyOneShootsAlongTheMuzzleAndAShotOfPelletsTakesOneRound) {
    Playground p;
    auto& gun = *p.get("Gunner").getComponent<bramko::Weapon2D>();
    p.mouseAt(p.at("Target High"));
    p.frames(2);
    Vec3 muzzle = gun.shootPoint->right();

    int before = gun.bulletCountInt;
    gun.Shoot();
    EXPECT_EQ(gun.bulletCountInt, before - 1);
    EXPECT_NEAR(gun.direction.x, muzzle.x, 1e-5f);
    EXPECT_NEAR(gun.direction.y, muzzle.y, 1e-5f);

    gun.shootCount = 3;
    gun.accuracy = 0;
    for (auto* b : p.w().findAll<bramko::Weapon2DBullet>()) p.w().destroy(&b->gameObject());
    p.frames(1);
    before = gun.bulletCountInt;
    gun.Shoot();
    EXPECT_EQ(gun.bulletCountInt, before - 1) << "one round for three pellets";
    p.frames(1);
    auto pellets = p.w().findAll<bramko::Weapon2DBullet>();
    ASSERT_EQ(pellets.size(), 3u);
    int apart = 0;
    for (auto* b : pellets) {
        Vec2 v = b->gameObject().getComponent<physics::Body>()->velocity();
        EXPECT_NEAR(std::hypot(v.x, v.y), gun.bulletSpeed, 1e-3f);
        // Up to one unit around the unit direction: within 90 degrees of the muzzle.
        float cosine = (v.x * muzzle.x + v.y * muzzle.y) / gun.bulletSpeed;
        EXPECT_GE(cosine, -1e-4f);
        apart += cosine < 0.9999f;
    }
    EXPECT_GT(apart, 0) << "no accuracy scatters them";
}

TEST(PlaygroundGun, WithNoBulletARayHitsTheFirstTargetOnItsLine) {
    log::Capture logged;
    Playground p;
    auto& gun = *p.get("Gunner").getComponent<bramko::Weapon2D>();
    gun.bulletPrefab = nullptr;
    p.mouseAt(p.at("Target Right"));
    p.frames(2);
    gun.Shoot();
    EXPECT_EQ(liveBullets(p), 0);
    EXPECT_TRUE(logged.contains("Target Right (Weapon2DTarget): Ok!")) << logged.text();
    gun.rayDistance = 1;
    logged.clear();
    gun.Shoot();
    EXPECT_FALSE(logged.contains("Ok!")) << "out of its reach";
}

TEST(PlaygroundStations, EachCharacterStartsOnItsMarkerAndTheMarkersDoNothing) {
    Playground p;
    const engine::TypeInfo* type = p.w().registry().find<bramko::PlayerPos>();
    ASSERT_TRUE(type);
    EXPECT_TRUE(type->fields.empty());
    EXPECT_TRUE(type->ops.empty());
    EXPECT_EQ(type->frameMoments, 0u);
    auto markers = p.w().findAll<bramko::PlayerPos>();
    ASSERT_EQ(markers.size(), 6u);
    const char* characters[] = {"Runner", "Mover", "Jumper", "Cat", "Cat Too", "Gunner"};
    for (int i = 0; i < 6; ++i) {
        std::string station = "Station " + std::to_string(i + 1);
        Vec3 m = p.at(station.c_str());
        Vec3 c = p.at(characters[i]);
        EXPECT_NEAR(m.x, c.x, 0.01f) << station;
        EXPECT_NEAR(m.y, c.y, 0.05f) << station;
    }
    p.key("RightArrow", true);
    p.frames(60);
    EXPECT_EQ(p.at("Station 1").x, 2.5f) << "a marker stays where it was put";
}

}  // namespace
