#include "engine/data/Diagnostics.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"

namespace engine::data {

std::string Diagnostic::format() const {
    std::string_view kind = severity == Severity::Warning ? "warning: " : "";
    if (file.empty()) return fmt::format("{}{}", kind, message);
    if (line <= 0) return fmt::format("{}: {}{}", file, kind, message);
    return fmt::format("{}:{}:{}: {}{}", file, line, column, kind, message);
}

void Diagnostics::push(const JsonNode& at, std::string message, Diagnostic::Severity s) {
    add(Diagnostic{at.file(), at.line(), at.column(), at.path(), std::move(message), s});
}

void Diagnostics::error(const JsonNode& at, std::string message) {
    push(at, std::move(message), Diagnostic::Severity::Error);
}

void Diagnostics::warning(const JsonNode& at, std::string message) {
    push(at, std::move(message), Diagnostic::Severity::Warning);
}

void Diagnostics::errorAtKey(const JsonNode& member, std::string message) {
    if (member.keyLine() <= 0) return error(member, std::move(message));
    add(Diagnostic{member.file(), member.keyLine(), member.keyColumn(), member.path(), std::move(message),
                   Diagnostic::Severity::Error});
}

void Diagnostics::error(std::string file, std::string message) {
    add(Diagnostic{std::move(file), 0, 0, {}, std::move(message), Diagnostic::Severity::Error});
}

void Diagnostics::add(const JsonError& e) {
    add(Diagnostic{e.file, e.line, e.column, {}, e.message, Diagnostic::Severity::Error});
}

void Diagnostics::add(Diagnostic d) {
    for (const Diagnostic& have : items_)
        if (have.line == d.line && have.column == d.column && have.severity == d.severity &&
            have.message == d.message && have.file == d.file)
            return;
    if (d.severity == Diagnostic::Severity::Error) ++errorCount_;
    items_.push_back(std::move(d));
}

namespace {

template <class PlaceUnplaced>
void addLines(Diagnostics& diag, std::string_view text, PlaceUnplaced place) {
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.empty()) continue;
        Diagnostic d;
        if (parsePlacedLine(line, d))
            diag.add(std::move(d));
        else
            place(std::string(line));
    }
}

}  // namespace

bool parsePlacedLine(std::string_view line, Diagnostic& out) {
    // The place ends at the first ": " after two numbers; file names may hold colons themselves.
    for (std::size_t sep = line.find(": "); sep != std::string_view::npos; sep = line.find(": ", sep + 1)) {
        std::string_view head = line.substr(0, sep);
        std::size_t c2 = head.rfind(':');
        if (c2 == std::string_view::npos) continue;
        std::size_t c1 = head.rfind(':', c2 == 0 ? 0 : c2 - 1);
        if (c1 == std::string_view::npos || c1 == 0) continue;
        auto number = [](std::string_view s, int& v) {
            if (s.empty() || s.size() > 9) return false;
            v = 0;
            for (char c : s) {
                if (c < '0' || c > '9') return false;
                v = v * 10 + (c - '0');
            }
            return v > 0;
        };
        int l = 0, col = 0;
        if (!number(head.substr(c1 + 1, c2 - c1 - 1), l) || !number(head.substr(c2 + 1), col)) continue;
        out = Diagnostic{std::string(head.substr(0, c1)), l, col, {}, std::string(line.substr(sep + 2)),
                         Diagnostic::Severity::Error};
        if (out.message.starts_with("warning: ")) {
            out.message.erase(0, 9);
            out.severity = Diagnostic::Severity::Warning;
        }
        return true;
    }
    return false;
}

void Diagnostics::addReport(const JsonNode& at, std::string_view text, std::string_view prefix) {
    addLines(*this, text, [&](std::string m) { error(at, std::string(prefix) + m); });
}

void Diagnostics::addReport(const std::string& file, std::string_view text) {
    addLines(*this, text, [&](std::string m) {
        // A line that starts with the file's own name says it once.
        if (m.size() > file.size() + 2 && m.starts_with(file) && m.compare(file.size(), 2, ": ") == 0)
            m.erase(0, file.size() + 2);
        error(file, std::move(m));
    });
}

void Diagnostics::append(const Diagnostics& other) {
    for (const Diagnostic& d : other.items_) add(d);
}

std::string Diagnostics::format() const {
    std::string out;
    for (const Diagnostic& d : items_) {
        out += d.format();
        out += '\n';
    }
    return out;
}

void Diagnostics::clear() {
    items_.clear();
    errorCount_ = 0;
}

namespace {
thread_local LogWatch* innermostWatch = nullptr;
}

LogWatch::LogWatch() : outer_(innermostWatch) {
    innermostWatch = this;
    sink_ = log::addSink([this](log::Level level, std::string_view line) {
        if (level == log::Level::Error && innermostWatch == this) lines_.emplace_back(line);
    });
}

LogWatch::~LogWatch() {
    log::removeSink(sink_);
    innermostWatch = outer_;
}

std::vector<std::string> LogWatch::take() { return std::exchange(lines_, {}); }

std::size_t editDistance(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    // Three rows of the optimal-string-alignment table: two back (for swaps), previous and current.
    std::vector<std::size_t> back(b.size() + 1), prev(b.size() + 1), cur(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        cur[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            bool same = lower(a[i - 1]) == lower(b[j - 1]);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && lower(a[i - 1]) == lower(b[j - 2]) && lower(a[i - 2]) == lower(b[j - 1]))
                cur[j] = std::min(cur[j], back[j - 2] + 1);
        }
        std::swap(back, prev);
        std::swap(prev, cur);
    }
    return prev[b.size()];
}

std::string suggest(std::string_view wrong, const std::vector<std::string>& known) {
    // Close enough to be a slip of the keyboard, and never a name that shares nothing with the typo.
    std::size_t limit = std::max<std::size_t>(2, wrong.size() / 3);
    const std::string* best = nullptr;
    std::size_t bestDistance = 0;
    for (const std::string& k : known) {
        std::size_t d = editDistance(wrong, k);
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

std::string prefix(std::string_view what) { return what.empty() ? std::string() : fmt::format("{}: ", what); }

// The name of a part of `what`: "position.x", "position[1]"; just "x" or "[1]" without a name.
std::string part(std::string_view what, std::string_view member) {
    if (what.empty()) return std::string(member.starts_with('.') ? member.substr(1) : member);
    return fmt::format("{}{}", what, member);
}

std::string numberText(const JsonNode& n) {
    if (n.kind() == JsonNode::Kind::Integer) return fmt::format("{}", n.asInt64());
    if (n.kind() == JsonNode::Kind::Unsigned) return fmt::format("{}", n.asUint64());
    // The shortest %g form that reads back exactly: 2.5, 1e+10, 0.1.
    double d = n.asDouble();
    for (int precision = 1; precision < 17; ++precision) {
        std::string s = fmt::format("{:.{}g}", d, precision);
        if (std::strtod(s.c_str(), nullptr) == d) return s;
    }
    return fmt::format("{:.17g}", d);
}

bool expectNumber(const JsonNode& node, Diagnostics& diag, std::string_view what) {
    if (node.isNumber()) return true;
    diag.error(node, fmt::format("{}expected a number, found {}", prefix(what), node.describe()));
    return false;
}

bool readWhole(const JsonNode& node, std::int64_t lo, std::int64_t hi, std::string_view typeName,
               std::int64_t& out, Diagnostics& diag, std::string_view what) {
    if (!expectNumber(node, diag, what)) return false;
    bool inRange = false;
    std::int64_t v = 0;
    if (node.kind() == JsonNode::Kind::Integer) {
        v = node.asInt64();
        inRange = v >= lo && v <= hi;
    } else if (node.kind() == JsonNode::Kind::Float) {
        double d = node.asDouble();
        // 2^63 is the first double past INT64_MAX; lo and hi of narrower types are exact doubles.
        bool fits = d >= static_cast<double>(lo) &&
                    (hi == INT64_MAX ? d < 9223372036854775808.0 : d <= static_cast<double>(hi));
        if (fits && d != std::trunc(d)) {
            diag.error(node,
                       fmt::format("{}expected a whole number, found {}", prefix(what), numberText(node)));
            return false;
        }
        if (fits) v = static_cast<std::int64_t>(d);
        inRange = fits;
    }
    if (!inRange) {
        diag.error(node,
                   fmt::format("{}{} is out of range for {}", prefix(what), numberText(node), typeName));
        return false;
    }
    out = v;
    return true;
}

// Reads a fixed set of named float channels from an array or an object; the first `required` are needed.
bool readChannels(const JsonNode& node, const std::vector<std::string>& names, std::size_t required,
                  bool unitRange, std::string_view kindName, float* out, Diagnostics& diag,
                  std::string_view what) {
    std::vector<float> values(names.size());
    std::vector<bool> seen(names.size(), false);
    bool ok = true;
    auto readOne = [&](const JsonNode& n, std::size_t i, std::string name) {
        float v = 0;
        if (!readFloat(n, v, diag, name)) return false;
        if (unitRange && (v < 0 || v > 1)) {
            diag.error(n, fmt::format("{}{} is outside 0..1", prefix(name), numberText(n)));
            return false;
        }
        values[i] = v;
        seen[i] = true;
        return true;
    };

    if (node.isArray()) {
        if (node.size() < required || node.size() > names.size()) {
            std::string count = required == names.size() ? fmt::format("{}", required)
                                                         : fmt::format("{} or {}", required, names.size());
            diag.error(node,
                       fmt::format("{}expected {} numbers, found {}", prefix(what), count, node.size()));
            return false;
        }
        for (std::size_t i = 0; i < node.size(); ++i)
            ok = readOne(node[i], i, part(what, fmt::format("[{}]", i))) && ok;
    } else if (node.isObject()) {
        for (const JsonNode& m : node) {
            auto it = std::find(names.begin(), names.end(), m.key());
            if (it == names.end()) {
                diag.errorAtKey(m, fmt::format("{}{} has no field '{}'{}", prefix(what), kindName, m.key(),
                                               didYouMean(m.key(), names)));
                ok = false;
                continue;
            }
            std::size_t i = static_cast<std::size_t>(it - names.begin());
            ok = readOne(m, i, part(what, "." + names[i])) && ok;
        }
        for (std::size_t i = 0; i < required; ++i) {
            if (node.find(names[i])) continue;
            diag.error(node, fmt::format("{}missing '{}'", prefix(what), names[i]));
            ok = false;
        }
    } else {
        diag.error(node, fmt::format("{}expected {}, found {}", prefix(what), kindName, node.describe()));
        return false;
    }
    if (!ok) return false;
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

bool readBool(const JsonNode& node, bool& out, Diagnostics& diag, std::string_view what) {
    if (!node.isBool()) {
        diag.error(node, fmt::format("{}expected true or false, found {}", prefix(what), node.describe()));
        return false;
    }
    out = node.asBool();
    return true;
}

bool readInt(const JsonNode& node, std::int32_t& out, Diagnostics& diag, std::string_view what) {
    std::int64_t v = 0;
    if (!readWhole(node, INT32_MIN, INT32_MAX, "an int", v, diag, what)) return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

bool readInt64(const JsonNode& node, std::int64_t& out, Diagnostics& diag, std::string_view what) {
    return readWhole(node, INT64_MIN, INT64_MAX, "a 64-bit int", out, diag, what);
}

bool readFloat(const JsonNode& node, float& out, Diagnostics& diag, std::string_view what) {
    if (!expectNumber(node, diag, what)) return false;
    double d = node.asDouble();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        diag.error(node, fmt::format("{}{} is out of range for a float", prefix(what), numberText(node)));
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool readDouble(const JsonNode& node, double& out, Diagnostics& diag, std::string_view what) {
    if (!expectNumber(node, diag, what)) return false;
    out = node.asDouble();  // the parser refuses numbers beyond double range
    return true;
}

bool readString(const JsonNode& node, std::string& out, Diagnostics& diag, std::string_view what) {
    if (!node.isString()) {
        diag.error(node, fmt::format("{}expected a string, found {}", prefix(what), node.describe()));
        return false;
    }
    out = node.asString();
    return true;
}

bool readVec2(const JsonNode& node, Vec2& out, Diagnostics& diag, std::string_view what) {
    static const std::vector<std::string> names{"x", "y"};
    float v[2] = {out.x, out.y};
    if (!readChannels(node, names, 2, false, "a vector", v, diag, what)) return false;
    out = {v[0], v[1]};
    return true;
}

bool readVec3(const JsonNode& node, Vec3& out, Diagnostics& diag, std::string_view what) {
    static const std::vector<std::string> names{"x", "y", "z"};
    float v[3] = {0, 0, 0};
    if (!readChannels(node, names, 2, false, "a vector", v, diag, what)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool readColor(const JsonNode& node, Color& out, Diagnostics& diag, std::string_view what) {
    static const std::vector<std::string> names{"r", "g", "b", "a"};
    if (node.isString()) {
        const std::string& s = node.asString();
        bool ok = s.size() == 7 || s.size() == 9;
        ok = ok && s[0] == '#';
        for (std::size_t i = 1; ok && i < s.size(); ++i) ok = hexDigit(s[i]) >= 0;
        if (!ok) {
            diag.error(
                node, fmt::format("{}'{}' is not a colour (expected #RRGGBB or #RRGGBBAA)", prefix(what), s));
            return false;
        }
        auto channel = [&](std::size_t i) {
            return float(hexDigit(s[i]) * 16 + hexDigit(s[i + 1])) / 255.0f;
        };
        out = {channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f};
        return true;
    }
    float v[4] = {0, 0, 0, 1};
    if (!readChannels(node, names, 3, true, "a colour", v, diag, what)) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace engine::data
