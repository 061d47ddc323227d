#pragma once
// A world with every engine module, the game's types and this folder's fixture content.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "tests/support/GameFixture.h"

namespace worldtest {

/// Counts the damage it is sent.
class Receiver : public engine::Behaviour {
public:
    int damage = 0, messages = 0;
    void MakeDamage(int d) {
        damage += d;
        ++messages;
    }
};

struct Level : testing_support::GameFixture {
    Level()
        : GameFixture(std::filesystem::path(BRAMKO_SOURCE_DIR) / "tests/game/world/fixtures/content",
                      [](engine::Registry& r) {
                          r.add<Receiver>("Receiver", "tests").op("MakeDamage", &Receiver::MakeDamage);
                      }) {}

    /// Presses a named button for exactly one frame.
    void tapButton(const std::string& name) {
        input().setVirtualButton(name, true);
        frames(1);
        input().setVirtualButton(name, false);
        frames(1);
    }
    /// Presses a key for exactly one frame.
    void tapKey(const std::string& name) {
        std::string error;
        ASSERT_TRUE(input().feedScripted("key", {{"key", name}, {"down", true}}, "test", error)) << error;
        frames(1);
        ASSERT_TRUE(input().feedScripted("key", {{"key", name}, {"down", false}}, "test", error)) << error;
        frames(1);
    }
};

}  // namespace worldtest
