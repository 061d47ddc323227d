#pragma once
// A yard built from the shipped content: camera, start marker, ground, the health bar and the
// shipped hero at x 0, where tests place the shipped prefabs as a level does.

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/player/SkarnHP.h"
#include "tests/support/GameFixture.h"

namespace walkertest {

struct ShippedYard : testing_support::GameFixture {
    ShippedYard() : GameFixture(std::filesystem::path(BRAMKO_SOURCE_DIR) / "content") {
        engine::GameObject& cam = world->createObject("Main Camera");
        cam.transform().setPosition({0, 2, -10});
        world->addComponent(cam, "Camera");
        engine::GameObject& start = world->createObject("Start");
        start.transform().setPosition({0, 0.5f, 0});
        world->addComponent(start, "GameMaster");
        engine::GameObject& ground = world->createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        static_cast<engine::physics::BoxCollider*>(world->addComponent(ground, "BoxCollider"))
            ->setSize({200, 1});
        engine::GameObject& canvas = world->createObject("Canvas");
        world->addComponent(canvas, "Canvas");
        engine::GameObject& bar = world->createObject("Bar", &canvas.transform());
        world->addComponent(bar, "Image");
        engine::GameObject& hero = make("Hero", 0);
        hero.getComponent<bramko::SkarnHP>()->HealthBar = &bar;
        world->finishConstruction(hero);
        frames(1);
    }
    /// The prefab's copy at x on the ground, before its creation calls.
    engine::GameObject& make(const std::string& prefab, float x) {
        std::string error;
        auto p = world->assets().load<engine::Prefab>(prefab, error);
        EXPECT_TRUE(p) << error;
        if (!p) throw std::runtime_error(error);
        engine::GameObject& o = world->instantiateDeferred(*p->root, nullptr, &world->activeScene());
        o.transform().setPosition({x, 0.6f, 0});
        return o;
    }
    engine::GameObject& place(const std::string& prefab, float x) {
        engine::GameObject& o = make(prefab, x);
        world->finishConstruction(o);
        return o;
    }
    int heroHp() { return world->findFirst<bramko::SkarnHP>()->hp; }
    /// One-shot players now sounding the clip at path.
    int soundsOf(const std::string& path) {
        int n = 0;
        for (engine::GameObject* o : world->allObjects())
            if (auto* s = o->getComponent<engine::audio::AudioSource>();
                s && s->clip && s->clip->path == path)
                ++n;
        return n;
    }
};

}  // namespace walkertest
