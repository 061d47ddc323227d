#pragma once

#include <functional>
#include <typeindex>
#include <unordered_set>

namespace OrvexEngine::Interpolations {

/// What every interpolation offers whatever its value type.
class Interpolable {
public:
    virtual ~Interpolable() = default;
    virtual Interpolable& Start() = 0;
    /// Adds `action` to the callbacks raised at the end of every pass.
    virtual Interpolable& OnComplete(std::function<void(Interpolable&)> action) = 0;
};

/// The value types an interpolation can move: float, int, 2D/3D/4D vectors, rotations, colours,
/// rectangles and GUI edge offsets.
const std::unordered_set<std::type_index>& SupportedTypes();

}  // namespace OrvexEngine::Interpolations
