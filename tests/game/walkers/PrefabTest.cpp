// The shipped walker prefabs, as a level places them: each loads cleanly and wires itself, and the
// dog and the fire-thrower made from them fight the shipped hero in a yard built here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/enemies/Dog.h"
#include "game/enemies/DogHP.h"
#include "game/enemies/EnemyHP3.h"
#include "game/enemies/FireMan.h"
#include "game/enemies/FireManHP.h"
#include "game/enemies/PingvinHP.h"
#include "game/foundation/GameMaster.h"
#include "game/foundation/Names.h"
#include "game/player/SkarnHP.h"
#include "tests/game/walkers/ShippedYard.h"
#include "tests/game/walkers/WalkerFixture.h"
#include "tests/support/GameFixture.h"

using walkertest::ShippedYard;

TEST(WalkerPrefabs, EachLoadsAndWiresItself) {
    struct Case {
        const char* prefab;
        const char* component;
        const char* trigger;  // the child holding the attack trigger, or none
        std::vector<std::string> flags;
    };
    const Case cases[] = {
        {"Dog", "Dog", "Bite", {"run", "attack", "die"}},
        {"DogMove", "DogMove", "Bite", {"attack", "die"}},
        {"Fish2", "Fish2", "Bite", {"run", "attack", "die"}},
        {"Fish", "Fish", nullptr, {"run", "isAttacking", "die"}},
        {"FireMan", "FireMan", "Flame", {"run", "fire", "die"}},
        {"Pingvin", "Pingvin", nullptr, {"run", "die"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        ShippedYard y;
        engine::GameObject& o = y.place(c.prefab, 3);
        EXPECT_EQ(o.tag, "Enemy");
        ASSERT_TRUE(o.getComponent(c.component));
        auto* anim = o.getComponent<engine::anim::Animator>();
        ASSERT_TRUE(anim);
        for (const std::string& f : c.flags) EXPECT_TRUE(anim->hasParameter(f)) << f;
        EXPECT_TRUE(anim->hasParameter("hit")) << "the health components' hit signal";
        ASSERT_TRUE(o.getComponent<engine::physics::Body>());
        if (c.trigger) {
            auto* trigger =
                o.transform().find(c.trigger)->gameObject().getComponent<engine::physics::BoxCollider>();
            ASSERT_TRUE(trigger);
            EXPECT_TRUE(trigger->isTrigger());
            EXPECT_FALSE(trigger->enabled()) << "off until the first strike";
        }
        y.frames(30);
    }
}

TEST(WalkerPrefabs, TheDogRunsAtTheHeroAndBitesHim) {
    ShippedYard y;
    engine::GameObject& o = y.place("Dog", 6);
    auto* dog = o.getComponent<bramko::Dog>();
    ASSERT_TRUE(y.runUntil([&] { return y.heroHp() < 8; }, 300)) << "the dog never bit";
    EXPECT_EQ(y.heroHp(), 7);
    EXPECT_TRUE(dog->attacking);
    EXPECT_TRUE(o.getComponent<engine::anim::Animator>()->getBool("attack"));
    EXPECT_EQ(o.getComponent<engine::anim::Animator>()->currentStateName(), "attack");
    EXPECT_GE(y.soundsOf("audio/head_butt"), 1) << "the bite animation calls AttackAudio";
}

TEST(WalkerPrefabs, TheFireThrowerBurnsTheHeroFromAfar) {
    ShippedYard y;
    // First seen 9 away it backs off facing its own way; past 10 it turns, comes back and throws.
    engine::GameObject& o = y.place("FireMan", 8.5f);
    ASSERT_TRUE(y.runUntil([&] { return y.heroHp() < 8; }, 600)) << "no fire reached the hero";
    auto* fm = o.getComponent<bramko::FireMan>();
    EXPECT_TRUE(fm->attacking);
    EXPECT_GT(fm->Distance, 1.5f) << "the flame reaches ahead of it";
    EXPECT_EQ(o.getComponent<engine::anim::Animator>()->currentStateName(), "fire");
    EXPECT_GE(y.soundsOf("audio/enemy_shot"), 1) << "the throw animation calls FireAudio";
}

namespace {

/// The hit points left on whichever health component o carries, or null without one.
const int* hitPointsOf(const engine::GameObject& o) {
    if (auto* h = o.getComponent<bramko::DogHP>()) return &h->hp;
    if (auto* h = o.getComponent<bramko::EnemyHP3>()) return &h->hp;
    if (auto* h = o.getComponent<bramko::FireManHP>()) return &h->hp;
    if (auto* h = o.getComponent<bramko::PingvinHP>()) return &h->hp;
    return nullptr;
}

}  // namespace

TEST(WalkerPrefabs, TheHerosBulletsKillEachKind) {
    // What becomes of the walker itself: switched off at death, gone with the fish's health half a
    // second later, or left running (the penguin's health stops nothing; its body still stops).
    enum class Walker { Off, Removed, Kept };
    struct Case {
        const char* prefab;
        const char* walker;
        const char* health;
        int hp;
        Walker after;
        bool corpseLayer;  // the fish's health moves the corpse to its own layer
    };
    const Case cases[] = {
        {"Dog", "Dog", "DogHP", 3, Walker::Off, false},
        {"DogMove", "DogMove", "DogHP", 3, Walker::Off, false},
        {"Fish2", "Fish2", "EnemyHP3", 2, Walker::Off, true},
        {"Fish", "Fish", "EnemyHP3", 2, Walker::Removed, true},
        {"FireMan", "FireMan", "FireManHP", 4, Walker::Off, false},
        {"Pingvin", "Pingvin", "PingvinHP", 2, Walker::Kept, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        ShippedYard y;
        engine::GameObject& o = y.place(c.prefab, 7);
        ASSERT_TRUE(o.getComponent(c.health));
        const int* hp = hitPointsOf(o);
        ASSERT_TRUE(hp);
        EXPECT_EQ(*hp, c.hp);
        auto* anim = o.getComponent<engine::anim::Animator>();
        auto* walker = static_cast<engine::Behaviour*>(o.getComponent(c.walker));
        ASSERT_TRUE(walker);

        // One hero bullet at a time, dropped on the enemy where it stands now.
        int shots = 0;
        while (!anim->getBool("die") && shots < 10) {
            engine::GameObject& bullet = y.place("Bullet_Bramko", o.transform().position().x);
            bullet.transform().setPosition(o.transform().position());
            ++shots;
            y.frames(1);
            if (!anim->getBool("die")) {
                EXPECT_EQ(*hp, c.hp - shots);
            }
        }
        ASSERT_TRUE(anim->getBool("die")) << "still alive after " << shots << " bullets";
        EXPECT_EQ(shots, c.hp) << "one hit point per bullet";
        if (c.after == Walker::Off) {
            EXPECT_FALSE(walker->enabled());
        }

        EXPECT_TRUE(y.runUntil([&] { return y.soundsOf("audio/enemy_die") > 0; }, 5))
            << "the death animation calls DieAudio";
        y.frames(30);  // past the fish's half second before its corpse leaves physics
        EXPECT_EQ(anim->currentStateName(), "die");
        if (c.after == Walker::Removed) {
            EXPECT_FALSE(o.getComponent(c.walker));
        }
        if (c.after == Walker::Off) {
            EXPECT_FALSE(walker->enabled());
        }
        EXPECT_EQ(o.layer() == bramko::layers::Corpse, c.corpseLayer);
        ASSERT_TRUE(o.getComponent<engine::physics::Body>());
        EXPECT_FALSE(o.getComponent<engine::physics::Body>()->simulated());

        // The hero walks into the corpse: nothing pushes him and nothing hurts him.
        const int heroHp = y.heroHp();
        engine::GameObject& hero = y.w().findFirst<bramko::SkarnHP>()->gameObject();
        const engine::Vec3 at = o.transform().position();
        hero.transform().setPosition({at.x, 0.6f, 0});
        y.frames(20);
        EXPECT_NEAR(hero.transform().position().x, at.x, 0.05f);
        EXPECT_EQ(y.heroHp(), heroHp);
        EXPECT_NEAR(o.transform().position().x, at.x, 0.01f) << "the corpse stays where it fell";

        // Still drawn.
        auto* sprite = o.getComponent<engine::render::SpriteRenderer>();
        ASSERT_TRUE(sprite);
        EXPECT_TRUE(sprite->enabled());
        EXPECT_TRUE(o.activeInHierarchy());
    }
}
