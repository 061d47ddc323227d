#pragma once

#include <memory>
#include <stack>
#include <utility>
#include <vector>

#include "game/framework/interpolation/Interpolation.h"

namespace OrvexEngine::Interpolations {

class IInterpolationPool {
public:
    virtual ~IInterpolationPool() = default;
    virtual void Clear() = 0;
};

/// Interpolations of one value type, made once and handed out again.
template <typename T>
class InterpolationPool : public IInterpolationPool {
public:
    using Item = std::shared_ptr<Interpolation<T>>;

    explicit InterpolationPool(int initialCapacity) {
        for (int i = 0; i < initialCapacity; ++i) {
            auto made = Make(T{}, T{}, 0.0f, {});
            all.push_back(made);
            availables.push(made);
        }
    }

    /// A new interpolation owned by no pool (for use without a running framework host).
    static Item Make(T starts, T ends, float duration, typename Interpolation<T>::Setter setter) {
        return Item(new Interpolation<T>(std::move(starts), std::move(ends), duration, std::move(setter)));
    }

    /// The top available interpolation (one more is made when none is left), reset with these values.
    Item Pop(T starts, T ends, float duration, typename Interpolation<T>::Setter setter) {
        if (availables.empty()) {
            auto made = Make(starts, ends, duration, setter);
            all.push_back(made);
            availables.push(made);
        }
        Item top = availables.top();
        availables.pop();
        top->Reset(std::move(starts), std::move(ends), duration, std::move(setter));
        return top;
    }

    void Push(Item interpolation) { availables.push(std::move(interpolation)); }

    /// Empties both the list and the stack.
    void Clear() override {
        all.clear();
        availables = {};
    }

    std::stack<Item> availables;
    std::vector<Item> all;
};

}  // namespace OrvexEngine::Interpolations
