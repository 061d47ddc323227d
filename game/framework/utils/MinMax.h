#pragma once

namespace OrvexEngine::Utils {

/// A float range as authored in scene data.
struct MinMax {
    float min = 0;
    float max = 0;
    constexpr bool operator==(const MinMax&) const = default;
};

}  // namespace OrvexEngine::Utils
