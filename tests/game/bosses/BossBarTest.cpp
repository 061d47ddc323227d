// The boss bar reads any boss's hit points by its health component's registered name.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/bosses/BossBar.h"
#include "game/enemies/EnemyHP3.h"
#include "tests/game/GameWorld.h"

namespace {

struct Bar : gametest::GameWorld {
    engine::GameObject& boss = w().createObject("Boss");
    bramko::EnemyHP3* health = boss.addComponent<bramko::EnemyHP3>();
    engine::GameObject& barObject = w().createObject("Bar");
    engine::ui::Image* fill = static_cast<engine::ui::Image*>(w().addComponent(barObject, "Image"));
    bramko::BossBar* bar = barObject.addComponent<bramko::BossBar>();

    Bar() {
        health->setEnabled(false);  // only its hit points matter here
        bar->boss = &boss;
        bar->healthType = "EnemyHP3";
        bar->fill = fill;
    }
};

TEST(BossBar, ShowsTheShareOfHitPointsLeftAndEmptiesWhenTheBossIsGone) {
    struct Case {
        float full;
        int hp;
        float shown;
    };
    // full 0: the first value read is the full bar.
    for (Case k : {Case{0, 20, 0.5f}, Case{40, 20, 0.5f}, Case{40, -5, 0}, Case{10, 30, 1}}) {
        SCOPED_TRACE(k.full);
        Bar b;
        b.bar->fullHealth = k.full;
        b.health->hp = 40;
        b.frames(1);
        b.health->hp = k.hp;
        b.frames(1);
        EXPECT_FLOAT_EQ(b.fill->fillAmount(), k.shown);
        b.w().destroy(&b.boss);
        b.frames(2);
        EXPECT_FLOAT_EQ(b.fill->fillAmount(), 0);
    }
}

TEST(BossBar, AWrongHealthNameIsReportedOnceAndLeavesTheBarAlone) {
    for (const char* field : {"hitPoints", "enemy"}) {  // no such field; a field that is no number
        SCOPED_TRACE(field);
        Bar b;
        b.bar->healthField = field;
        gametest::ErrorCount errors;
        b.frames(5);
        EXPECT_EQ(errors.errors, 1);
        EXPECT_FLOAT_EQ(b.fill->fillAmount(), 1);
    }
}

}  // namespace
