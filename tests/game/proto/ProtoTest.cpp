// The prototype components on their own, in a bare world with the game's types and the shipped
// content: what their bullets do on meeting each kind of thing, how long a bullet lives, the cat's
// death by any trigger not named "Fire", and the fields scenes set, by their names and defaults.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/Cat.h"
#include "game/player/Weapon2D.h"
#include "game/player/Weapon2DBullet.h"
#include "tests/support/GameFixture.h"

using namespace engine;

namespace {

// Each test builds its own Proto as a local, so every test or table row starts with a fresh world,
// and a log capture declared above it also hears what is logged while that world is built.
struct Proto : testing_support::GameFixture {
    Proto() : GameFixture(std::filesystem::path(BRAMKO_SOURCE_DIR) / "content") {}

    // The reference returned lets a caller change the box afterwards, as the cat test does when it
    // widens its floor to 20 by 1.
    GameObject& box(const std::string& name, Vec2 at, bool trigger, bool target) {
        GameObject& o = world->createObject(name);
        o.transform().setPosition({at.x, at.y, 0});
        auto* c = static_cast<physics::BoxCollider*>(world->addComponent(o, "BoxCollider"));
        c->setSize({1, 4});
        c->setTrigger(trigger);
        if (target) world->addComponent(o, "Weapon2DTarget");
        return o;
    }
    // The velocity is set after instantiate returns, so it replaces whatever speed the new copy
    // had. A zero velocity gives a bullet that stays where it was put.
    GameObject& bullet(Vec2 at, Vec2 velocity) {
        std::string error;
        auto prefab = world->assets().load<Prefab>("ProtoBullet", error);
        EXPECT_TRUE(prefab) << error;
        GameObject& b = world->instantiate(*prefab->root, {at.x, at.y, 0}, Quat::identity());
        b.getComponent<physics::Body>()->setVelocity(velocity);
        return b;
    }
};

// The first two flags are passed to box to build the thing; the last two are what the test expects
// after the meeting.
struct MeetCase {
    const char* what;
    bool trigger, target;
    bool bulletGoes, targetSays;
};

class BulletMeets : public testing::TestWithParam<MeetCase> {};

TEST_P(BulletMeets, GoesAtSolidThingsAndTellsOnlyTargets) {
    const MeetCase& k = GetParam();
    log::Capture logged;
    Proto p;
    p.box("Thing", {2, 0}, k.trigger, k.target);
    // The Ref tests false once the bullet is destroyed, so it can be asked after the frames have
    // run, when a plain reference might dangle.
    Ref<GameObject> shot = &p.bullet({0, 0}, {10, 0});
    p.frames(30);  // 0.6 s at 10 units/s: well through where the thing stands
    EXPECT_EQ(!shot, k.bulletGoes);
    // The text begins with the name given to box above, so renaming the thing there breaks this
    // check.
    EXPECT_EQ(logged.contains("Thing (Weapon2DTarget): Ok!"), k.targetSays) << logged.text();
    EXPECT_LE(logged.count("Ok!"), 1) << "one bullet, one hit";
}

// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const MeetCase& c, std::ostream* os) { *os << c.what; }

// The four rows cover each pairing of trigger and target. Solidity alone decides whether the
// bullet goes; the message needs a thing that is both solid and a target.
INSTANTIATE_TEST_SUITE_P(Partners, BulletMeets,
                         testing::Values(MeetCase{"SolidTarget", false, true, true, true},
                                         MeetCase{"SolidWall", false, false, true, false},
                                         MeetCase{"TriggerTarget", true, true, false, false},
                                         MeetCase{"Trigger", true, false, false, false}),
                         [](const testing::TestParamInfo<MeetCase>& i) { return std::string(i.param.what); });

TEST(Weapon2DBulletLife, ABulletThatMeetsNothingGoesTenSecondsAfterItsFirstFrame) {
    Proto p;
    Ref<GameObject> shot = &p.bullet({0, 0}, {0, 0});
    p.frames(1);
    // The clock is read after one frame because the lifetime is counted from the bullet's first
    // frame, not from its creation.
    double fired = p.now();
    ASSERT_TRUE(p.runUntil([&] { return !shot; }, 1000));
    // Time moves in steps of 0.02 s, so the 0.05 s tolerance allows about two frames of lateness.
    EXPECT_NEAR(p.now() - fired, bramko::Weapon2DBullet::kLifeSeconds, 0.05);
}

TEST(CatTouch, ATriggerNotNamedFireKillsItAtFullLife) {
    Proto p;
    GameObject& floor = p.box("Floor", {0, -1}, false, false);
    floor.getComponent<physics::BoxCollider>()->setSize({20, 1});
    std::string error;
    auto prefab = p.w().assets().load<Prefab>("ProtoCat", error);
    ASSERT_TRUE(prefab) << error;
    GameObject& cat = p.w().instantiate(*prefab->root, {0, 0, 0}, Quat::identity());
    p.frames(10);
    // The state is held by reference, so the checks after later frames see the current values.
    const bramko::CatBody& s = cat.getComponent<bramko::Cat>()->state();
    EXPECT_FALSE(s.isDead) << "standing on solid ground is no death";
    // The ten frames before this show that the floor does not kill, so a death within the next two
    // frames comes from this trigger, which overlaps the cat's side.
    p.box("Puddle", {0.5f, 0}, true, false);
    p.frames(2);
    EXPECT_TRUE(s.isDead);
    EXPECT_EQ(s.healthPoints, 3) << "no life lost: it is simply dead";
}

TEST(Weapon2DSetup, AWeaponWithNoCarrierToFaceBySaysSoOnceAndDoesNothing) {
    log::Capture logged;
    Proto p;
    GameObject& o = p.w().createObject("Loose Gun");
    auto* gun = static_cast<bramko::Weapon2D*>(p.w().addComponent(o, "Weapon2D"));
    p.frames(3);
    // Three frames have run by now, so a count of one shows that the message is not repeated on
    // each frame.
    EXPECT_EQ(logged.count("no flipParent"), 1) << logged.text();
    // Equal counts mean that no round was spent.
    EXPECT_EQ(gun->bulletCountInt, gun->bulletCount);
}

// The fields scenes may set, by their names, with the values a fresh component has.
struct FieldCase {
    const char* type;
    const char* field;
    // Compared with the field's value as JSON, so the number must match exactly. 0.2 is written as
    // a float because float and double round it differently; the table's other fractions, such as
    // 2.5, are exact in both.
    Json value;
};

class Defaults : public testing::TestWithParam<FieldCase> {};

TEST_P(Defaults, AFreshComponentHoldsItsDefault) {
    const FieldCase& k = GetParam();
    Proto p;
    GameObject& o = p.w().createObject("Holder");
    Component* c = p.w().addComponent(o, k.type);
    ASSERT_TRUE(c) << k.type;
    // The lookup is by the name that scenes use, so renaming a field fails here before its value
    // is compared.
    const FieldInfo* f = c->type()->field(k.field);
    ASSERT_TRUE(f) << k.type << " has no field " << k.field;
    EXPECT_EQ(f->write(*c), k.value) << k.type << "." << k.field;
}

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.type << "." << c.field; }

INSTANTIATE_TEST_SUITE_P(
    Fields, Defaults,
    testing::Values(FieldCase{"CharacterControllerScript", "moveSpeed", 10.0},
                    FieldCase{"CharacterControllerScript", "isFacingRight", true},
                    FieldCase{"CharacterControllerScript", "whatIsGround", 0},
                    FieldCase{"PlayerMove", "groundRadius", 0.2f},
                    FieldCase{"PlayerMove", "isLookingLeft", false},
                    FieldCase{"DoubleJump", "jumpForce", 500.0}, FieldCase{"DoubleJump", "moveSpeed", 5.0},
                    FieldCase{"Weapon2D", "bulletSpeed", 5.0}, FieldCase{"Weapon2D", "fireRate", 1.0},
                    FieldCase{"Weapon2D", "shootCount", 1}, FieldCase{"Weapon2D", "accuracy", 1.0},
                    FieldCase{"Weapon2D", "bulletCount", 15}, FieldCase{"Weapon2D", "reloadTime", 2.5},
                    FieldCase{"Weapon2D", "minAngle", -40.0}, FieldCase{"Weapon2D", "maxAngle", 40.0},
                    FieldCase{"Weapon2D", "rayDistance", 100.0}, FieldCase{"Weapon2D", "rayDamage", 15.0},
                    FieldCase{"Weapon2D", "bulletCountInt", 15}, FieldCase{"Weapon2DBullet", "damage", 0.0}),
    [](const testing::TestParamInfo<FieldCase>& i) {
        // The type alone would repeat, and GoogleTest needs unique names, so the field is added,
        // as in Weapon2D_fireRate. The underscore keeps the name to characters it accepts.
        return std::string(i.param.type) + "_" + i.param.field;
    });

}  // namespace
