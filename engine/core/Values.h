#pragma once
// Reading plain values (bools, numbers, strings, vectors, colours, rectangles) out of JSON data. This is
// the one set of value readers: the registry's field types read through it, and so do the data
// readers, which add the file, line and column of the exact element named by a problem's path.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A problem with a value read from data.
struct ValueProblem {
    std::string path;     ///< below the value that was read: "" (the value itself), "[1]", ".x"
    std::string message;  ///< "expected a number, found a string"
    bool atKey = false;   ///< about the member's name (an unknown field), not its value
};
using ValueProblems = std::vector<ValueProblem>;

/// "a number", "a string", "an array", "an object", "a boolean" or "null".
std::string_view describeJson(const nlohmann::json& j);
/// A number as data would write it: 2.5, 1e+10, 18446744073709551615.
std::string numberText(const nlohmann::json& j);
/// Problems joined into one line: "[1]: expected a number; .y: missing".
std::string joinProblems(const ValueProblems& problems);

/// Case-insensitive edit distance (a swap of neighbours counts as one edit).
std::size_t editDistance(std::string_view a, std::string_view b);
/// The known name nearest to `wrong`, or "" when none is close enough to be a likely typo.
std::string suggest(std::string_view wrong, const std::vector<std::string>& known);
/// " (did you mean 'x'?)" for the nearest known name, or "".
std::string didYouMean(std::string_view wrong, const std::vector<std::string>& known);

// Each reader returns true and sets out when j holds a fitting value; otherwise it leaves out unchanged
// and adds its problems.
bool readValue(const nlohmann::json& j, bool& out, ValueProblems& problems);
/// Whole numbers within lo..hi (a float with no fractional part counts); typeName for messages ("an int").
bool readWhole(const nlohmann::json& j, std::int64_t lo, std::int64_t hi, std::string_view typeName,
               std::int64_t& out, ValueProblems& problems);
bool readValue(const nlohmann::json& j, int& out, ValueProblems& problems);
/// Any finite number within float range (tiny values round to zero).
bool readValue(const nlohmann::json& j, float& out, ValueProblems& problems);
/// Any finite number.
bool readValue(const nlohmann::json& j, double& out, ValueProblems& problems);
bool readValue(const nlohmann::json& j, std::string& out, ValueProblems& problems);
/// [x, y] or {"x": .., "y": ..}.
bool readValue(const nlohmann::json& j, Vec2& out, ValueProblems& problems);
/// [x, y, z] or {"x", "y", "z"}; z may be left out and is then 0.
bool readValue(const nlohmann::json& j, Vec3& out, ValueProblems& problems);
/// [x, y, z, w] or {"x", "y", "z", "w"}.
bool readValue(const nlohmann::json& j, Vec4& out, ValueProblems& problems);
/// [r, g, b, a] or {"r", "g", "b", "a"} with channels 0..1 (a may be left out: 1), or "#RRGGBB[AA]".
bool readValue(const nlohmann::json& j, Color& out, ValueProblems& problems);
/// [x, y, width, height] or {"x", "y", "width", "height"}.
bool readValue(const nlohmann::json& j, Rect& out, ValueProblems& problems);

}  // namespace engine
