#pragma once
// A world with the shipped content and an empty scene of its own, for the flow and hazard components
// built object by object.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/World.h"
#include "tests/support/GameFixture.h"

namespace flowtest {

struct Flow : testing_support::GameFixture {
    Flow() : GameFixture(std::filesystem::path(BRAMKO_SOURCE_DIR) / "content") {}
    template <class T>
    T& add(engine::GameObject& o, const char* type) {
        return *static_cast<T*>(world->addComponent(o, type));
    }
};

}  // namespace flowtest
