/*
 * Turns JSON values into typed engine values and words the problems found on the way. The
 * readValue overloads check the JSON type first, then the range, and write to their output only
 * once the whole value has passed. Vectors, rectangles and colours given as arrays or objects go
 * through readChannels, which reads each element with the float overload and puts the element's
 * path in front of its problems. Integers go through readWhole. The text helpers at the top supply
 * the messages, including spelling suggestions for unknown field names.
 */
#include "engine/core/Values.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {

using Json = nlohmann::json;

std::string_view describeJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "a number";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        // Reached by the library's binary and discarded kinds, which parsed JSON text does not
        // normally yield.
        default: return "something else";
    }
}

std::string numberText(const Json& j) {
    // Unsigned must be tested first because is_number_integer() is also true for unsigned values.
    // Otherwise 18446744073709551615 would be read as a signed number and print as -1.
    if (j.is_number_unsigned()) return fmt::format("{}", j.get<std::uint64_t>());
    if (j.is_number_integer()) return fmt::format("{}", j.get<std::int64_t>());
    // The shortest %g form that reads back exactly: 2.5, 1e+10, 0.1.
    double d = j.get<double>();
    // Tries rising precision until the text parses back to the same double: 0.1 already succeeds
    // at one digit, 2.5 needs two. Seventeen digits identify any finite double, so the fallback
    // needs no check. NaN never equals itself and therefore ends up there too.
    for (int precision = 1; precision < 17; ++precision) {
        std::string s = fmt::format("{:.{}g}", d, precision);
        if (std::strtod(s.c_str(), nullptr) == d) return s;
    }
    return fmt::format("{:.17g}", d);
}

std::string joinProblems(const ValueProblems& problems) {
    std::string out;
    for (const ValueProblem& p : problems) {
        if (!out.empty()) out += "; ";
        std::string_view path = p.path;
        // Drops the dot of a top-level member, so path ".x" prints as "x: ..." while "[1]" stays
        // as it is. An empty path means the value itself and prints the message alone.
        if (path.starts_with('.')) path.remove_prefix(1);
        out += path.empty() ? p.message : fmt::format("{}: {}", path, p.message);
    }
    return out;
}

std::size_t editDistance(std::string_view a, std::string_view b) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which
    // plain char can hold for bytes above 127.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    // Three rows of the optimal-string-alignment table: two back (for swaps), previous and current.
    std::vector<std::size_t> back(b.size() + 1), prev(b.size() + 1), cur(b.size() + 1);
    // Row zero: reaching the first j characters of b from an empty string takes j insertions.
    for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            bool same = lower(a[i - 1]) == lower(b[j - 1]);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
            // A swap of neighbours costs one edit on top of the row two back. For "form" and
            // "from", at i = 3 and j = 3 the pairs cross, so the cell becomes back[1] + 1 = 1
            // instead of 2. The i > 1 test also keeps the first pass from reading back before it
            // holds a real row.
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                cur[j] = std::min(cur[j], back[j - 2] + 1);
        }
        // Rotates the rows: prev becomes back, cur becomes prev, and the oldest row is reused as
        // cur. The order of the two swaps matters.
        std::swap(back, prev);
        std::swap(prev, cur);
    }
    // The last finished row is in prev after the rotation. With an empty a the loop never ran, and
    // this is b.size().
    return prev[b.size()];
}

std::string suggest(std::string_view wrong, const std::vector<std::string>& known) {
    // Close enough to be a slip of the keyboard, and never a name that shares nothing with the typo.
    std::size_t limit = std::max<std::size_t>(2, wrong.size() / 3);
    const std::string* best = nullptr;
    std::size_t bestDistance = 0;
    for (const std::string& k : known) {
        std::size_t d = editDistance(wrong, k);
        // The second test rejects names where every character had to change: "ab" against "xy" has
        // distance 2, within the limit, but equal to the longer length. On equal distances the
        // earlier name in the list wins.
        if (d > limit || d >= std::max(wrong.size(), k.size())) continue;
        if (!best || d < bestDistance) {
            best = &k;
            bestDistance = d;
        }
    }
    return best ? *best : std::string();
}

std::string didYouMean(std::string_view wrong, const std::vector<std::string>& known) {
    std::string s = suggest(wrong, known);
    return s.empty() ? s : fmt::format(" (did you mean '{}'?)", s);
}

namespace {

// Returns false so that a reader can record a problem and leave in one statement. An empty path
// stands for the value being read.
bool fail(ValueProblems& problems, std::string message, std::string path = {}) {
    problems.push_back({std::move(path), std::move(message)});
    return false;
}

bool expectNumber(const Json& j, ValueProblems& problems) {
    if (j.is_number()) return true;
    return fail(problems, fmt::format("expected a number, found {}", describeJson(j)));
}

// Reads a fixed set of named float channels from an array or an object; the first `required` are needed.
bool readChannels(const Json& j, const std::vector<std::string>& names, std::size_t required, bool unitRange,
                  std::string_view kindName, float* out, ValueProblems& problems) {
    // Results are collected here and copied to out only at the end, so a failure halfway leaves
    // out untouched.
    std::vector<float> values(names.size());
    std::vector<bool> seen(names.size(), false);
    bool ok = true;
    auto readOne = [&](const Json& n, std::size_t i, std::string path) {
        float v = 0;
        ValueProblems mine;
        bool fits = readValue(n, v, mine);
        if (fits && unitRange && (v < 0 || v > 1))
            fits = fail(mine, fmt::format("{} is outside 0..1", numberText(n)));
        // The float reader reports paths relative to the element, so the element's own path is put
        // in front before the problem is passed on.
        for (ValueProblem& p : mine) problems.push_back({path + p.path, std::move(p.message)});
        if (!fits) return false;
        values[i] = v;
        seen[i] = true;
        return true;
    };
    if (j.is_array()) {
        if (j.size() < required || j.size() > names.size()) {
            std::string count = required == names.size() ? fmt::format("{}", required)
                                                         : fmt::format("{} or {}", required, names.size());
            return fail(problems, fmt::format("expected {} numbers, found {}", count, j.size()));
        }
        // readOne stands to the left of && so that it runs even after an earlier failure, and one
        // pass reports every bad element.
        for (std::size_t i = 0; i < j.size(); ++i) ok = readOne(j[i], i, fmt::format("[{}]", i)) && ok;
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto known = std::find(names.begin(), names.end(), it.key());
            if (known == names.end()) {
                problems.push_back(
                    {"." + it.key(),
                     fmt::format("{} has no field '{}'{}", kindName, it.key(), didYouMean(it.key(), names)),
                     true});
                ok = false;
                continue;
            }
            std::size_t i = static_cast<std::size_t>(known - names.begin());
            ok = readOne(it.value(), i, "." + names[i]) && ok;
        }
        for (std::size_t i = 0; i < required; ++i)
            if (!j.contains(names[i])) ok = fail(problems, fmt::format("missing '{}'", names[i]));
    } else {
        return fail(problems, fmt::format("expected {}, found {}", kindName, describeJson(j)));
    }
    if (!ok) return false;
    // Channels that were not given keep what the caller put in out beforehand, which is how
    // optional channels get their defaults.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (seen[i]) out[i] = values[i];
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool readValue(const Json& j, bool& out, ValueProblems& problems) {
    if (!j.is_boolean())
        return fail(problems, fmt::format("expected true or false, found {}", describeJson(j)));
    out = j.get<bool>();
    return true;
}

bool readWhole(const Json& j, std::int64_t lo, std::int64_t hi, std::string_view typeName, std::int64_t& out,
               ValueProblems& problems) {
    if (!expectNumber(j, problems)) return false;
    bool inRange = false;
    std::int64_t v = 0;
    if (j.is_number_unsigned()) {
        std::uint64_t u = j.get<std::uint64_t>();
        // The comparison with INT64_MAX comes before the casts, since a larger unsigned value
        // would turn negative and could pass as in range.
        inRange = u <= std::uint64_t(INT64_MAX) && std::int64_t(u) >= lo && std::int64_t(u) <= hi;
        v = inRange ? std::int64_t(u) : 0;
    } else if (j.is_number_integer()) {
        v = j.get<std::int64_t>();
        inRange = v >= lo && v <= hi;
    } else {
        double d = j.get<double>();
        // 2^63 is the first double past INT64_MAX; lo and hi of narrower types are exact doubles.
        bool fits = std::isfinite(d) && d >= static_cast<double>(lo) &&
                    (hi == INT64_MAX ? d < 9223372036854775808.0 : d <= static_cast<double>(hi));
        // Range is judged before wholeness: for an int, 3.0 is accepted, 2.5 is refused as not
        // whole, and 1e10 is refused as out of range. The cast below is reached only for values
        // that fit, because converting an out-of-range double to an integer is undefined.
        if (fits && d != std::trunc(d))
            return fail(problems, fmt::format("expected a whole number, found {}", numberText(j)));
        if (fits) v = static_cast<std::int64_t>(d);
        inRange = fits;
    }
    if (!inRange) return fail(problems, fmt::format("{} is out of range for {}", numberText(j), typeName));
    out = v;
    return true;
}

bool readValue(const Json& j, int& out, ValueProblems& problems) {
    std::int64_t v = 0;
    if (!readWhole(j, INT_MIN, INT_MAX, "an int", v, problems)) return false;
    out = int(v);
    return true;
}

bool readValue(const Json& j, float& out, ValueProblems& problems) {
    if (!expectNumber(j, problems)) return false;
    double d = j.get<double>();
    // Checked while still a double, before narrowing. Integers are accepted as well and may be
    // rounded to the nearest float.
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
        return fail(problems, fmt::format("{} is out of range for a float", numberText(j)));
    out = static_cast<float>(d);
    return true;
}

bool readValue(const Json& j, double& out, ValueProblems& problems) {
    if (!expectNumber(j, problems)) return false;
    double d = j.get<double>();
    if (!std::isfinite(d))
        return fail(problems, fmt::format("{} is out of range for a double", numberText(j)));
    out = d;
    return true;
}

bool readValue(const Json& j, std::string& out, ValueProblems& problems) {
    if (!j.is_string()) return fail(problems, fmt::format("expected a string, found {}", describeJson(j)));
    out = j.get<std::string>();
    return true;
}

bool readValue(const Json& j, Vec2& out, ValueProblems& problems) {
    static const std::vector<std::string> names{"x", "y"};
    float v[2] = {out.x, out.y};
    if (!readChannels(j, names, 2, false, "a vector", v, problems)) return false;
    out = {v[0], v[1]};
    return true;
}

bool readValue(const Json& j, Vec3& out, ValueProblems& problems) {
    static const std::vector<std::string> names{"x", "y", "z"};
    // Starts from zeros, not from out, so an omitted z becomes 0 instead of keeping the old value.
    float v[3] = {0, 0, 0};
    if (!readChannels(j, names, 2, false, "a vector", v, problems)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool readValue(const Json& j, Vec4& out, ValueProblems& problems) {
    static const std::vector<std::string> names{"x", "y", "z", "w"};
    float v[4] = {0, 0, 0, 0};
    if (!readChannels(j, names, 4, false, "a vector", v, problems)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool readValue(const Json& j, Rect& out, ValueProblems& problems) {
    static const std::vector<std::string> names{"x", "y", "width", "height"};
    float v[4] = {0, 0, 0, 0};
    if (!readChannels(j, names, 4, false, "a rectangle", v, problems)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool readValue(const Json& j, Color& out, ValueProblems& problems) {
    static const std::vector<std::string> names{"r", "g", "b", "a"};
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Checking every digit first means channel() below never sees the -1 that hexDigit returns
        // for other characters.
        for (std::size_t i = 1; ok && i < s.size(); ++i) ok = hexDigit(s[i]) >= 0;
        if (!ok)
            return fail(problems, fmt::format("'{}' is not a colour (expected #RRGGBB or #RRGGBBAA)", s));
        // Two hex digits make one channel, scaled from 0..255 to 0..1. "#FF8000" gives 255/255 =
        // 1, 128/255 = about 0.502 and 0, with alpha 1 because only nine-character strings carry
        // one.
        auto channel = [&](std::size_t i) {
            return float(hexDigit(s[i]) * 16 + hexDigit(s[i + 1])) / 255.0f;
        };
        out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return true;
    }
    // Alpha is preset to 1 and only three channels are required, so a colour without alpha is
    // opaque.
    float v[4] = {0, 0, 0, 1};
    if (!readChannels(j, names, 3, true, "a colour", v, problems)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace engine
