#pragma once
// What the zip boss's parts share: templates loaded by path, and the straight step toward a point
// that moves the boss and its missiles.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace bramko {

/// The root of the template resource at path, or null (logged as who's error) when it cannot be
/// loaded.
engine::GameObject* loadTemplate(const engine::Behaviour& who, std::string_view path);

/// A copy of the template resource at path placed at `at` with rotation, or null (logged).
engine::GameObject* createFromResource(engine::Behaviour& who, std::string_view path, engine::Vec3 at,
                                       engine::Quat rotation);

/// from moved toward target in a straight line by at most maxStep units, with depth 0.
engine::Vec3 stepToward(engine::Vec3 from, engine::Vec2 target, float maxStep);

}  // namespace bramko
