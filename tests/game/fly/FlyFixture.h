#pragma once
// A world with the game's types and this folder's small scenes: three decoration scenes (one holder
// with decorations at x 90, 95, 229 and 230 and its layer last) and a flying level with the aeroplane,
// its start marker, the "D", "O", "G" objects, two scrolling backgrounds and the finish.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Store.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/GameFixture.h"

namespace flytest {

struct Fly : testing_support::GameFixture {
    Fly() : GameFixture(std::filesystem::path(BRAMKO_SOURCE_DIR) / "tests/game/fly/fixtures/content") {}

    /// The opacity of an object's sprite.
    float alpha(const std::string& path) {
        return obj(path).getComponent<engine::render::SpriteRenderer>()->color.a;
    }
    engine::Store& store() { return world->store(); }
    /// A new object with a sprite, so that it has bounds, at p.
    engine::GameObject& thing(const std::string& name, engine::Vec3 p, engine::Transform* parent = nullptr) {
        engine::GameObject& o = world->createObject(name, parent);
        o.transform().setPosition(p);
        return o;
    }
};

}  // namespace flytest
