/*
 * Holds the set of value types as a function-local static, built on the first call and shared by
 * later ones, so static initialisation order cannot matter.
 */
#include "game/framework/interpolation/Interpolable.h"

#include "engine/core/Math.h"
#include "game/framework/utils/EdgeOffsets.h"

namespace OrvexEngine::Interpolations {

const std::unordered_set<std::type_index>& SupportedTypes() {
    static const std::unordered_set<std::type_index> types = {
        typeid(float),         typeid(int),          typeid(engine::Vec2),
        typeid(engine::Vec3),  typeid(engine::Vec4), typeid(engine::Quat),
        typeid(engine::Color), typeid(engine::Rect), typeid(Utils::EdgeOffsets)};
    return types;
}

}  // namespace OrvexEngine::Interpolations
