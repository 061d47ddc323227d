// The final boss's parts on bare objects, with the scene leaving out what each expects beside it: each
// runs on, reports a fault of the scene once where one is reported at all, and never crashes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/bosses/Koleso.h"
#include "game/bosses/Tovel.h"
#include "game/bosses/Vorgan.h"
#include "game/bosses/VorganDead.h"
#include "game/bosses/VorganHP.h"
#include "game/bosses/VorganLaser.h"
#include "tests/game/GameWorld.h"

namespace {

struct Bare : gametest::GameWorld {
    engine::GameObject& o = w().createObject("Part");
    engine::GameObject& hero = w().createObject("Hero");
};

struct Case {
    const char* name;
    std::function<void(Bare&)> poke;  // what the part is given and how it is pushed
    int errors;                       // error lines over 10 s of play
};

const Case kCases[] = {
    {"a gun with no shot to fire reports each shot it cannot make",
     [](Bare& b) {
         auto* v = b.o.addComponent<bramko::Vorgan>();
         v->player = &b.hero.transform();
         v->conner_poss = {{-7, 0}, {-7, 0}};
         v->burstCounter = 2;
         v->fireDelay = 0.5f;
         v->burstDelay = 2;
         v->isActive = true;
     },
     // three shots a burst, a burst every 3 s: 0, 0.5, 1, 3, 3.5, 4, 6, 6.5, 7, 9, 9.5
     11},
    {"a gun whose shot carries no boss bullet reports each shot",
     [](Bare& b) {
         auto* v = b.o.addComponent<bramko::Vorgan>();
         v->player = &b.hero.transform();
         v->bullet = &b.w().createObject("NotAShot");
         v->conner_poss = {{-7, 0}, {-7, 0}};
         v->burstDelay = 4;
         v->isActive = true;
     },
     3},
    {"a gun with no launch impulses says so once and fires on",
     [](Bare& b) {
         auto* v = b.o.addComponent<bramko::Vorgan>();
         v->player = &b.hero.transform();
         engine::GameObject& shot = b.w().createObject("Shot");
         shot.addComponent<bramko::Koleso>()->setEnabled(false);  // any object will do as a template
         v->bullet = &shot;
         v->burstDelay = 1;
         v->isActive = true;
     },
     1 + 10},  // once for the impulses, then each shot lacks its boss bullet
    {"a boss with nothing beside his health dies and asks for no scene",
     [](Bare& b) {
         auto* hp = b.o.addComponent<bramko::VorganHP>();
         hp->hp = 1;
         b.frames(1);
         b.w().sendMessage(b.o, "MakeDamage", 5);
         b.w().sendMessage(b.o, "MakeDamage", 5);
         EXPECT_TRUE(hp->isDead);
     },
     // each flyer's resource is missing here (at 3 s); the empty scene name asks for nothing valid
     2},
    {"a wheel with no collider, turning part or hint goes down and comes back",
     [](Bare& b) {
         auto* k = b.o.addComponent<bramko::Koleso>();
         k->hp = 1;
         k->burstCounter = 2;
         k->fireDelay = 1;
         k->burstDelay = 1;
         b.frames(1);
         b.w().sendMessage(b.o, "MakeDamage", 1);
         EXPECT_TRUE(k->isAttack);
     },
     0},
    {"a laser with no wheel does nothing", [](Bare& b) { b.o.addComponent<bramko::VorganLaser>(); }, 0},
    {"a captive with no one to draw behind reports it, and his cage stays shut",
     [](Bare& b) {
         auto* t = b.o.addComponent<bramko::Tovel>();
         b.w().addComponent(b.o, "BoxCollider");
         t->hp = 1;
         b.frames(1);
         b.w().sendMessage(b.o, "MakeDamage", 1);
         b.w().sendMessage(b.o, "MakeDamage", 1);
         b.frames(1);
         EXPECT_TRUE(b.o.getComponent<engine::physics::BoxCollider>());
     },
     2},  // once per hit from the freeing one on
    {"a fallen boss with no animator", [](Bare& b) { b.o.addComponent<bramko::VorganDead>(); }, 0},
};

}  // namespace

TEST(VorganParts, EachRunsOnWithWhatTheSceneLeftOutAndReportsItsFaults) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Bare b;
        gametest::ErrorCount errors;
        c.poke(b);
        b.frames(int(10 / 0.02f));
        EXPECT_EQ(errors.errors, c.errors);
    }
}
