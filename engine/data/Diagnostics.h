#pragma once
// Error collection for the data readers: every problem in a file is gathered with its place, so one run
// reports them all, and the typed readers below give every loader the same wording.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Values.h"
#include "engine/data/Json.h"

namespace engine::data {

struct Diagnostic {
    enum class Severity : std::uint8_t { Error, Warning };
    std::string file;
    int line = 0;  ///< 1-based; 0 when the problem has no place in the text (a missing file)
    int column = 0;
    std::string path;  ///< JSON path of the value, e.g. `objects[3].components[0].moveSpeed`
    std::string message;
    Severity severity = Severity::Error;

    /// "file:line:column: message" ("file: message" without a place); warnings say "warning: " first.
    std::string format() const;
};

class Diagnostics {
public:
    void error(const JsonNode& at, std::string message);
    void warning(const JsonNode& at, std::string message);
    /// At the key of an object member (for unknown or misspelt field names); at the value otherwise.
    void errorAtKey(const JsonNode& member, std::string message);
    /// A problem with the file as a whole.
    void error(std::string file, std::string message);
    void add(const JsonError& e);
    /// Adds d unless the very same message at the same place is already there: a file that many
    /// others name reports its faults once.
    void add(Diagnostic d);
    /// Adds a message another reader produced (a loader's error text, a logged line). Each line that
    /// already names its own place ("file:line:column: ...") keeps it; any other line is placed at `at`.
    void addReport(const JsonNode& at, std::string_view text, std::string_view prefix = {});
    /// The same for a problem with no node at hand: unplaced lines are put on `file`.
    void addReport(const std::string& file, std::string_view text);
    void append(const Diagnostics& other);

    bool hasErrors() const { return errorCount_ > 0; }
    std::size_t errorCount() const { return errorCount_; }
    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const std::vector<Diagnostic>& items() const { return items_; }
    /// Every diagnostic in the order added, one per line, each ending in '\n'.
    std::string format() const;
    void clear();

private:
    std::vector<Diagnostic> items_;
    std::size_t errorCount_ = 0;
    void push(const JsonNode& at, std::string message, Diagnostic::Severity s);
};

/// Splits "file:line:column: message" into a Diagnostic; false for a line without a place.
bool parsePlacedLine(std::string_view line, Diagnostic& out);

/// The error lines logged on this thread while this watch is the innermost one, so that a reader can
/// turn what a setter or a loader logged into diagnostics at the value that caused it.
class LogWatch {
public:
    LogWatch();
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;
    /// The lines seen since the last call, oldest first.
    std::vector<std::string> take();

private:
    int sink_ = -1;
    LogWatch* outer_ = nullptr;
    std::vector<std::string> lines_;
};

// Name suggestions for messages (Values.h).
using engine::didYouMean;
using engine::editDistance;
using engine::suggest;

// Typed readers: the value readers of Values.h on a positioned node. Each returns true and sets `out`
// when the node holds a fitting value; otherwise it leaves `out` unchanged and adds an error at the
// node (or at the element or member at fault), prefixed with "what: " when `what` is given.
bool readBool(const JsonNode& node, bool& out, Diagnostics& diag, std::string_view what = {});
/// Whole numbers; a float is accepted when it has no fractional part.
bool readInt(const JsonNode& node, std::int32_t& out, Diagnostics& diag, std::string_view what = {});
bool readInt64(const JsonNode& node, std::int64_t& out, Diagnostics& diag, std::string_view what = {});
/// Any finite number within float range (tiny values round to zero).
bool readFloat(const JsonNode& node, float& out, Diagnostics& diag, std::string_view what = {});
bool readDouble(const JsonNode& node, double& out, Diagnostics& diag, std::string_view what = {});
bool readString(const JsonNode& node, std::string& out, Diagnostics& diag, std::string_view what = {});
/// [x, y] or {"x": .., "y": ..}.
bool readVec2(const JsonNode& node, Vec2& out, Diagnostics& diag, std::string_view what = {});
/// [x, y, z] or {"x", "y", "z"}; z may be left out and is then 0.
bool readVec3(const JsonNode& node, Vec3& out, Diagnostics& diag, std::string_view what = {});
/// [r, g, b, a] or {"r", "g", "b", "a"} with channels 0..1 (a may be left out: 1), or "#RRGGBB[AA]".
bool readColor(const JsonNode& node, Color& out, Diagnostics& diag, std::string_view what = {});

}  // namespace engine::data
