#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/Math.h"

namespace OrvexEngine::Utils {

/// A pair of colours eased together (for example the two ends of a gradient).
struct DoubleColor {
    engine::Color First;
    engine::Color Second;

    constexpr bool operator==(const DoubleColor&) const = default;

    /// 0 gives First, 1 gives Second; anything else throws std::out_of_range.
    engine::Color& operator[](int index) {
        return index == 0 ? First : index == 1 ? Second : OutOfRange(index);
    }
    const engine::Color& operator[](int index) const {
        return index == 0 ? First : index == 1 ? Second : OutOfRange(index);
    }

private:
    [[noreturn]] static engine::Color& OutOfRange(int index) {
        throw std::out_of_range("DoubleColor index " + std::to_string(index) + " is out of range (0 or 1)");
    }
};

}  // namespace OrvexEngine::Utils
