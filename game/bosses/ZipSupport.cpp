/*
 * Loads templates by path, copies them into the world, and computes single movement steps in the
 * plane.
 */
#include "game/bosses/ZipSupport.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace bramko {

// Hands out the template's own root, not a copy; createFromResource is the one that instantiates
// it.
engine::GameObject* loadTemplate(const engine::Behaviour& who, std::string_view path) {
    std::string error;
    auto prefab = who.world().assets().load<engine::Prefab>(std::string(path), error);
    if (!prefab || !prefab->root) {
        engine::log::error("{} on '{}': resource '{}': {}", who.typeName(), who.gameObject().path(), path,
                           error);
        return nullptr;
    }
    return prefab->root;
}

engine::GameObject* createFromResource(engine::Behaviour& who, std::string_view path, engine::Vec3 at,
                                       engine::Quat rotation) {
    engine::GameObject* original = loadTemplate(who, path);
    return original ? &who.world().instantiate(*original, at, rotation) : nullptr;
}

engine::Vec3 stepToward(engine::Vec3 from, engine::Vec2 target, float maxStep) {
    engine::Vec2 here = from.xy();
    engine::Vec2 d = target - here;
    float left = d.length();
    // Landing exactly on the target prevents overshoot, and the zero test keeps the division below
    // from dividing by zero.
    if (left <= maxStep || left == 0) return {target.x, target.y, 0};
    // From (0, 0) toward (3, 4) with maxStep 1, the distance is 5, the factor 0.2 and the result
    // (0.6, 0.8).
    engine::Vec2 to = here + d * (maxStep / left);
    return {to.x, to.y, 0};
}

}  // namespace bramko
