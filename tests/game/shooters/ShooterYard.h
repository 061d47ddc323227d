#pragma once
// A flat yard from the shipped content (camera, ground and the shipped hero) where the shooter
// prefabs are placed as a level places them, with a log of the shots they fire.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/SkarnHP.h"
#include "tests/game/enemies/EnemyArena.h"

namespace shootertest {

struct Yard : enemytest::Arena {
    /// Where the camera looks (x, units); it sees about 8.9 units to each side.
    explicit Yard(float cameraX = 0) : Arena(std::filesystem::path(BRAMKO_SOURCE_DIR) / "content") {
        sprite = "sprites/tiles#crate_0";
        engine::GameObject& cam = world->createObject("Main Camera");
        cam.transform().setPosition({cameraX, 2, -10});
        add(cam, "Camera");
        engine::GameObject& start = world->createObject("Start");
        start.transform().setPosition({0, 0.5f, 0});
        add(start, "GameMaster");
        thing("Ground", "Untagged", {0, -0.5f}, {400, 1});
        engine::GameObject& canvas = world->createObject("Canvas");
        add(canvas, "Canvas");
        engine::GameObject& bar = world->createObject("Bar", &canvas.transform());
        add(bar, "Image");
        engine::GameObject& hero = make("Hero", 0);
        hero.name = "Hero";
        hero.getComponent<bramko::SkarnHP>()->HealthBar = &bar;
        world->finishConstruction(hero);
        frames(1);
    }

    /// The prefab's copy at (x, y), before its creation calls: set runs on it first.
    engine::GameObject& make(const std::string& prefab, float x, float y = 0.6f) {
        std::string error;
        auto p = world->assets().load<engine::Prefab>(prefab, error);
        EXPECT_TRUE(p) << error;
        if (!p) throw std::runtime_error(error);
        engine::GameObject& o = world->instantiateDeferred(*p->root, nullptr, &world->activeScene());
        o.transform().setPosition({x, y, 0});
        return o;
    }
    engine::GameObject& place(const std::string& prefab, float x, float y = 0.6f,
                              const std::function<void(engine::GameObject&)>& set = {}) {
        engine::GameObject& o = make(prefab, x, y);
        if (set) set(o);
        world->finishConstruction(o);
        return o;
    }
    template <class T>
    T& place(const std::string& prefab, float x, const std::function<void(T&)>& set = {}, float y = 0.6f) {
        engine::GameObject& o = place(prefab, x, y, [&](engine::GameObject& g) {
            if (set) set(*g.getComponent<T>());
        });
        return *o.getComponent<T>();
    }

    bramko::SkarnHP& hp() { return heroHp(); }
    /// Keeps the hero alive through long fire: his hit points are topped up after every frame run
    /// through run or note (his bar shows one icon per point, so a huge number would not do).
    void toughHero() { tough = true; }
    bool tough = false;
    void topUp() {
        if (tough && hp().hp > 0) hp().hp = 8;
    }
    void heroTo(float x) { hero().transform().setPosition({x, 0.5f, 0}); }

    /// One-shot players now sounding the clip at path.
    int soundsOf(const std::string& path) {
        int n = 0;
        for (engine::GameObject* o : world->allObjects())
            if (auto* s = o->getComponent<engine::audio::AudioSource>();
                s && s->clip && s->clip->path == path)
                ++n;
        return n;
    }

    /// Game times (s) at which objects carrying the component type `shot` first appeared, checked
    /// after every frame run through it.
    struct ShotLog {
        std::string shot;
        std::vector<double> times;
        std::set<std::uint64_t> seen;
    };
    void note(ShotLog& log) {
        topUp();
        for (engine::GameObject* o : world->allObjects())
            if (o->getComponent(log.shot) && !o->isTemplate() && log.seen.insert(o->instanceId()).second)
                log.times.push_back(now());
    }
    /// Runs seconds of frames, noting the shots after each.
    void run(float seconds, ShotLog& log) {
        for (int i = 0, n = int(seconds / 0.02f + 0.5f); i < n; ++i) {
            world->runFrame(0.02f);
            note(log);
        }
    }
    void run(float seconds) {
        for (int i = 0, n = int(seconds / 0.02f + 0.5f); i < n; ++i) {
            world->runFrame(0.02f);
            topUp();
        }
    }
    /// Runs frames until the log holds a shot (true) or seconds pass (false).
    bool runUntilShot(ShotLog& log, float seconds) {
        for (int i = 0, n = int(seconds / 0.02f + 0.5f); i < n && log.times.empty(); ++i) {
            world->runFrame(0.02f);
            note(log);
        }
        return !log.times.empty();
    }

    static engine::anim::Animator& animOf(const engine::Component& c) {
        return *c.gameObject().getComponent<engine::anim::Animator>();
    }
};

}  // namespace shootertest
