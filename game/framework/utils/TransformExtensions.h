#pragma once
// Tests over the ancestors of a scene object.

#include <utility>

#include "engine/core/GameObject.h"
#include "game/framework/utils/Extensions.h"

namespace OrvexEngine::Extensions {

struct TransformExtensions {
    /// Walks from the node's parent up to the root (the node itself excluded); true at the first
    /// ancestor for which `predicate(engine::Transform&)` holds.
    template <typename Predicate>
    static bool TrueForAnyParent(const engine::Transform& node, Predicate&& predicate) {
        for (engine::Transform* p = node.parent(); p; p = p->parent())
            if (predicate(*p)) return true;
        return false;
    }

    /// No ancestor fails the predicate; true for a node without a parent.
    template <typename Predicate>
    static bool TrueForAllParent(const engine::Transform& node, Predicate&& predicate) {
        return !TrueForAnyParent(node, Extensions::Not(std::forward<Predicate>(predicate)));
    }
};

}  // namespace OrvexEngine::Extensions
