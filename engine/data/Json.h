#pragma once
// An immutable JSON tree that remembers where every value came from, so that the readers of scenes,
// prefabs and assets can point at the exact line and column of a bad value.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::data {

class JsonNode;

/// s with control characters written as \\xNN, for messages that quote data.
std::string printable(std::string_view s);

/// A syntax error (or a broken limit) in a JSON text. Line and column are 1-based.
struct JsonError {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;
    /// "file:line:column: message".
    std::string format() const;
};

struct ParseResult {
    /// The document's root; null when parsing failed. Nodes live as long as any copy of this pointer.
    std::shared_ptr<const JsonNode> root;
    /// Set when parsing failed.
    std::optional<JsonError> error;
    bool ok() const { return root != nullptr; }
    explicit operator bool() const { return ok(); }
};

class JsonNode {
public:
    enum class Kind : std::uint8_t { Null, Bool, Integer, Unsigned, Float, String, Array, Object };

    /// Deeper arrays/objects are refused so that no reader has to guard its recursion.
    static constexpr int kMaxDepth = 128;

    /// Parses a whole document. Never throws. Refuses empty input, nesting deeper than kMaxDepth,
    /// duplicate keys and numbers too large for a double; a leading UTF-8 byte order mark is skipped.
    static ParseResult parse(std::string_view text, std::string_view fileName = {});

    JsonNode() = default;  // a null without a position
    JsonNode(const JsonNode&) = delete;
    JsonNode& operator=(const JsonNode&) = delete;
    // Moving is only for building the tree; parent links of a moved tree are stale.
    JsonNode(JsonNode&&) noexcept = default;
    JsonNode& operator=(JsonNode&&) noexcept = default;

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBool() const { return kind_ == Kind::Bool; }
    /// Integer is any whole number that fits int64; Unsigned only those above INT64_MAX.
    bool isInteger() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }
    bool isFloat() const { return kind_ == Kind::Float; }
    bool isNumber() const { return isInteger() || isFloat(); }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }

    // Value accessors return false / 0 / "" for a node of another kind; check the kind first.
    bool asBool() const { return kind_ == Kind::Bool && bool_; }
    /// Exact for Integer; Unsigned and Float are not converted (0).
    std::int64_t asInt64() const { return kind_ == Kind::Integer ? int_ : 0; }
    /// Exact for Unsigned and non-negative Integer; 0 otherwise.
    std::uint64_t asUint64() const;
    /// Any number as a double (large integers round).
    double asDouble() const;
    const std::string& asString() const;

    /// Number of array elements or object members; 0 for scalars.
    std::size_t size() const { return children_.size(); }
    bool empty() const { return children_.empty(); }
    /// Element i of an array or member i (in source order) of an object; a shared null node when i is
    /// out of range.
    const JsonNode& operator[](std::size_t i) const;
    /// Elements or members in source order.
    std::span<const JsonNode> children() const { return children_; }
    auto begin() const { return children_.begin(); }
    auto end() const { return children_.end(); }
    /// The member called key, or nullptr (also when this is not an object).
    const JsonNode* find(std::string_view key) const;
    /// The member's name when the parent is an object; empty otherwise.
    const std::string& key() const { return key_; }
    /// Where the member's key starts (the opening quote); 0 when the parent is not an object.
    int keyLine() const { return keyLine_; }
    int keyColumn() const { return keyColumn_; }

    const JsonNode* parent() const { return parent_; }
    /// Where the value starts: 1-based line, and column counted in UTF-8 characters.
    int line() const { return line_; }
    int column() const { return column_; }
    /// The file name given to parse().
    const std::string& file() const;
    /// Path from the root, e.g. `objects[3].components[0].moveSpeed`; "" for the root. Keys that are not
    /// plain identifiers are written as ["a key"].
    std::string path() const;

    /// "a number", "a string", "an object", ... for messages of the form "expected X, found Y".
    static std::string_view describe(Kind kind);
    std::string_view describe() const { return describe(kind_); }

    /// A plain nlohmann value (objects there are sorted by key).
    nlohmann::json toNlohmann() const;

private:
    friend class JsonBuilder;

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    int line_ = 0;
    int column_ = 0;
    int keyLine_ = 0;
    int keyColumn_ = 0;
    union {
        std::int64_t int_ = 0;
        std::uint64_t uint_;
        double float_;
    };
    std::string string_;
    std::string key_;
    std::vector<JsonNode> children_;
    const JsonNode* parent_ = nullptr;
    const std::string* file_ = nullptr;
};

}  // namespace engine::data
