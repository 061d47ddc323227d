/*
 * Gathers the problems found in data files, each tied to a file, line, column and JSON path, and
 * prints them as text lines. Every way of reporting ends in add(Diagnostic), which drops repeats
 * and keeps the error count in step with the list. Text from elsewhere is split into lines, and a
 * line that names its own place is parsed back into a diagnostic. The typed readers hand a node's
 * value to shared value readers and map the problems they return onto the node, element or member
 * at fault. LogWatch objects form a chain per thread, so they must be destroyed in the reverse
 * order of their creation.
 */
#include "engine/data/Diagnostics.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"

namespace engine::data {

// The severity word follows the place, as in "a.json:3:5: warning: text"; parsePlacedLine reads
// this form back, so the two must change together. An empty file name drops the line and column as
// well.
std::string Diagnostic::format() const {
    std::string_view kind = severity == Severity::Warning ? "warning: " : "";
    if (file.empty()) return fmt::format("{}{}", kind, message);
    if (line <= 0) return fmt::format("{}: {}{}", file, kind, message);
    return fmt::format("{}:{}:{}: {}{}", file, line, column, kind, message);
}

// Copies the place out of the node, so the diagnostic stays valid after the tree is gone.
void Diagnostics::push(const JsonNode& at, std::string message, Diagnostic::Severity s) {
    add(Diagnostic{at.file(), at.line(), at.column(), at.path(), std::move(message), s});
}

void Diagnostics::error(const JsonNode& at, std::string message) {
    push(at, std::move(message), Diagnostic::Severity::Error);
}

void Diagnostics::warning(const JsonNode& at, std::string message) {
    push(at, std::move(message), Diagnostic::Severity::Warning);
}

// A node without a key position, such as an array element, falls back to the place of its value.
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

// The path takes no part in the comparison, so the same message at the same place merges even if
// the paths differ. The first one added keeps its position in the list. Each call scans the whole
// list.
void Diagnostics::add(Diagnostic d) {
    for (const Diagnostic& have : items_)
        if (have.line == d.line && have.column == d.column && have.severity == d.severity &&
            have.message == d.message && have.file == d.file)
            return;
    // Warnings are not counted, so hasErrors() stays false for a list that holds nothing else.
    if (d.severity == Diagnostic::Severity::Error) ++errorCount_;
    items_.push_back(std::move(d));
}

namespace {

// Splits text at '\n' and skips empty lines. For "a.json:2:4: bad\n\nworse" the first line is
// added at 2:4 of a.json, while "worse" goes to the callback, which chooses its place.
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
        // A colon at index 0 would mean an empty file name, so that split is refused.
        if (c1 == std::string_view::npos || c1 == 0) continue;
        auto number = [](std::string_view s, int& v) {
            // Nine digits at most keep v at 999999999 or below, which fits an int without
            // overflow.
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
        // Undoes what Diagnostic::format() adds; the marker is 9 characters long.
        if (out.message.starts_with("warning: ")) {
            out.message.erase(0, 9);
            out.severity = Diagnostic::Severity::Warning;
        }
        return true;
    }
    return false;
}

// The prefix goes only on lines placed at the node; lines with a place of their own keep their
// text.
void Diagnostics::addReport(const JsonNode& at, std::string_view text, std::string_view prefix) {
    addLines(*this, text, [&](std::string m) { error(at, std::string(prefix) + m); });
}

// For file "a.json", the line "a.json: not found" is stored as "not found", since format() puts
// the name in front again. A line with nothing after the name and ": " is left whole.
void Diagnostics::addReport(const std::string& file, std::string_view text) {
    addLines(*this, text, [&](std::string m) {
        // A line that starts with the file's own name says it once.
        if (m.size() > file.size() + 2 && m.starts_with(file) && m.compare(file.size(), 2, ": ") == 0)
            m.erase(0, file.size() + 2);
        error(file, std::move(m));
    });
}

// Goes through add(), so repeats are dropped and errors counted. Appending a list to itself
// changes nothing, because each item is found before anything is pushed.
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
// Head of this thread's chain of watches; outer_ links each one to the watch it covers.
thread_local LogWatch* innermostWatch = nullptr;
}

// The sink holds `this`, so the watch must stay at one address. innermostWatch is read on
// whichever thread runs the sink, so an error line reaches this watch only if it is that thread's
// innermost. The line is copied, as the view may not outlast the call.
LogWatch::LogWatch() : outer_(innermostWatch) {
    innermostWatch = this;
    sink_ = log::addSink([this](log::Level level, std::string_view line) {
        if (level == log::Level::Error && innermostWatch == this) lines_.emplace_back(line);
    });
}

// Must run on the thread that created the watch, after all inner watches are gone; otherwise
// innermostWatch would be left pointing at the wrong one.
LogWatch::~LogWatch() {
    log::removeSink(sink_);
    innermostWatch = outer_;
}

// Leaves an empty list behind, so lines are handed out once.
std::vector<std::string> LogWatch::take() { return std::exchange(lines_, {}); }

namespace {

std::string prefix(std::string_view what) { return what.empty() ? std::string() : fmt::format("{}: ", what); }

// The name of a part of `what`: "position.x", "position[1]"; just "x" or "[1]" without a name.
std::string part(std::string_view what, std::string_view member) {
    if (what.empty()) return std::string(member.starts_with('.') ? member.substr(1) : member);
    return fmt::format("{}{}", what, member);
}

// The element or member of n that a problem's path names ("[1]", ".x"), or n itself.
const JsonNode& nodeAt(const JsonNode& n, std::string_view path) {
    // Expects only digits between the brackets: "[12]" gives 1, then 1 * 10 + 2 = 12. An index
    // past the end, like a member that is missing, falls back to n, so the problem still gets a
    // place.
    if (path.starts_with('[') && path.ends_with(']')) {
        std::size_t i = 0;
        for (char c : path.substr(1, path.size() - 2)) i = i * 10 + std::size_t(c - '0');
        return i < n.size() ? n[i] : n;
    }
    if (path.starts_with('.'))
        if (const JsonNode* m = n.find(path.substr(1))) return *m;
    return n;
}

// Reads into a copy, so a failed read leaves `out` as it was even if some parts had already been
// filled in. With `what` "position" and a problem at "[1]", the error is placed at the second
// element and starts with "position[1]: ". A problem at a key is prefixed with `what` alone.
template <class T, class Read>
bool readThrough(const JsonNode& node, T& out, Diagnostics& diag, std::string_view what, Read read) {
    ValueProblems problems;
    T v = out;
    if (read(node.toNlohmann(), v, problems)) {
        out = v;
        return true;
    }
    for (const ValueProblem& p : problems) {
        const JsonNode& at = nodeAt(node, p.path);
        if (p.atKey)
            diag.errorAtKey(at, prefix(what) + p.message);
        else
            diag.error(at, prefix(part(what, p.path)) + p.message);
    }
    return false;
}

// The type of `out` selects the readValue overload.
template <class T>
bool readThrough(const JsonNode& node, T& out, Diagnostics& diag, std::string_view what) {
    return readThrough(node, out, diag, what,
                       [](const nlohmann::json& j, T& v, ValueProblems& p) { return readValue(j, v, p); });
}

}  // namespace

bool readBool(const JsonNode& node, bool& out, Diagnostics& diag, std::string_view what) {
    return readThrough(node, out, diag, what);
}

bool readInt(const JsonNode& node, std::int32_t& out, Diagnostics& diag, std::string_view what) {
    return readThrough(node, out, diag, what);
}

// Passes the full 64-bit range to readWhole, with its own wording for the expected type.
bool readInt64(const JsonNode& node, std::int64_t& out, Diagnostics& diag, std::string_view what) {
    return readThrough(node, out, diag, what, [](const nlohmann::json& j, std::int64_t& v, ValueProblems& p) {
        return readWhole(j, INT64_MIN, INT64_MAX, "a 64-bit int", v, p);
    });
}

bool readFloat(const JsonNode& node, float& out, Diagnostics& diag, std::string_view what) {
    return readThrough(node, out, diag, what);
}

bool readDouble(const JsonNode& node, double& out, Diagnostics& diag, std::string_view what) {
    return readThrough(node, out, diag, what);
}

bool readString(const JsonNode& node, std::string& out, Diagnostics& diag, std::string_view what) {
    return readThrough(node, out, diag, what);
}

// A problem with one component is placed at that component when its path can be found in the node.
bool readVec2(const JsonNode& node, Vec2& out, Diagnostics& diag, std::string_view what) {
    return readThrough(node, out, diag, what);
}

bool readVec3(const JsonNode& node, Vec3& out, Diagnostics& diag, std::string_view what) {
    return readThrough(node, out, diag, what);
}

bool readColor(const JsonNode& node, Color& out, Diagnostics& diag, std::string_view what) {
    return readThrough(node, out, diag, what);
}

}  // namespace engine::data
