#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "game/framework/interpolation/InterpolationPool.h"

namespace OrvexEngine::Interpolations {

// Declared again for the include cycle through Interpolation.h and Orvex.h.
class IInterpolationPool;
template <typename T>
class InterpolationPool;

/// One pool per value type; Orvex owns it.
class InterpolationManager {
public:
    InterpolationManager();
    ~InterpolationManager();
    InterpolationManager(const InterpolationManager&) = delete;
    InterpolationManager& operator=(const InterpolationManager&) = delete;

    /// An interpolation of T from its pool (a pool of five is made on first need), reset with the values.
    template <typename T>
    std::shared_ptr<Interpolation<T>> Pop(T starts, T ends, float duration,
                                          typename Interpolation<T>::Setter setter) {
        auto& slot = pools[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<InterpolationPool<T>>(5);
        return static_cast<InterpolationPool<T>&>(*slot).Pop(std::move(starts), std::move(ends), duration,
                                                             std::move(setter));
    }

    /// Back into the pool of its type; nothing happens when there is none.
    template <typename T>
    void Push(std::shared_ptr<Interpolation<T>> interpolation) {
        if (InterpolationPool<T>* pool = Pool<T>()) pool->Push(std::move(interpolation));
    }

    /// Clears every pool (they stay registered, empty).
    void Clear();

    /// The pool of T, or null.
    template <typename T>
    InterpolationPool<T>* Pool() const {
        auto it = pools.find(std::type_index(typeid(T)));
        return it == pools.end() ? nullptr : static_cast<InterpolationPool<T>*>(it->second.get());
    }

    std::unordered_map<std::type_index, std::unique_ptr<IInterpolationPool>> pools;
};

}  // namespace OrvexEngine::Interpolations
