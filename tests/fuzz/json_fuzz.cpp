// Feeds arbitrary bytes to the JSON reader. Beyond not crashing, it checks that a document we accept is
// one the reference parser accepts with the same value, that every node points at its own first
// character, and that errors point inside the text.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/data/Json.h"

namespace {

using engine::data::JsonNode;

void check(bool ok) {
    if (!ok) std::abort();
}

// Byte offset of a 1-based line and column (columns count UTF-8 characters); npos when out of the text.
std::size_t offsetOf(std::string_view text, int line, int column) {
    std::size_t i = 0;
    for (int l = 1; l < line; ++l) {
        i = text.find('\n', i);
        if (i == std::string_view::npos) return i;
        ++i;
    }
    for (int c = 1; c < column; ++c) {
        if (i >= text.size() || text[i] == '\n') return std::string_view::npos;
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

void walk(std::string_view text, const JsonNode& n) {
    std::size_t at = offsetOf(text, n.line(), n.column());
    check(at < text.size());
    char c = text[at];
    switch (n.kind()) {
        case JsonNode::Kind::Null: check(c == 'n'); break;
        case JsonNode::Kind::Bool: check(c == (n.asBool() ? 't' : 'f')); break;
        case JsonNode::Kind::String: check(c == '"'); break;
        case JsonNode::Kind::Array: check(c == '['); break;
        case JsonNode::Kind::Object: check(c == '{'); break;
        default: check(c == '-' || (c >= '0' && c <= '9')); break;
    }
    (void)n.path();
    for (const JsonNode& child : n) {
        check(child.parent() == &n);
        if (n.isObject()) {
            check(n.find(child.key()) != nullptr);
            std::size_t key = offsetOf(text, child.keyLine(), child.keyColumn());
            check(key < text.size() && text[key] == '"');
        }
        walk(text, child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = JsonNode::parse(text, "fuzz.json");
    std::string_view body = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
    if (result) {
        walk(body, *result.root);
        check(result.root->toNlohmann() == nlohmann::json::parse(text));
    } else {
        check(result.error.has_value() && !result.error->message.empty());
        check(result.error->line >= 1 && result.error->column >= 1);
        // An error lies within the text, or just past its end.
        std::size_t at = offsetOf(body, result.error->line, result.error->column);
        check(at != std::string_view::npos && at <= body.size());
        // What the reference parser accepts we refuse only for our own limits.
        const std::string& m = result.error->message;
        if (body.find('\0') == std::string_view::npos && nlohmann::json::accept(text))
            check(m == "nesting deeper than 128" || m.starts_with("duplicate key '"));
    }
    return 0;
}
