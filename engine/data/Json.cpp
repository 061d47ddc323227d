/*
 * Parses JSON text into a tree whose nodes know their line, column, key position, parent and file.
 * The nlohmann SAX parser checks the grammar and sends events to JsonBuilder, but those events
 * carry no positions, so a second small lexer walks the same text and supplies the start of each
 * token. The two stay matched only because each value or key event takes exactly one position from
 * ValueStarts. Syntax errors are reworded from the parser's exception text and placed at the token
 * at fault. JsonNode::parse then moves the finished tree into a shared Document and links the
 * nodes to parents and file. Accessors return a default for the wrong kind instead of failing.
 */
#include "engine/data/Json.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace engine::data {
namespace {

// Both counts start at 1, and a default Pos (1:1) is also used for errors that concern the text as
// a whole.
struct Pos {
    int line = 1;
    int column = 1;
};

bool isJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
// Bytes that end a bad word when bareWord() quotes it in a message.
bool isDelimiter(char c) {
    return isJsonSpace(c) || c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"';
}
// Continuation bytes have the form 10xxxxxx. "é" is C3 A9: the first byte counts as a column, the
// second does not.
bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Line and column of a byte offset; columns count UTF-8 characters, like an editor does.
Pos positionOf(std::string_view text, std::size_t offset) {
    // Scans from the start each time, which is fine for a single error. In "a\nbc", offset 3 gives
    // 2:2: 'a' moves to column 2, the newline to 2:1, 'b' to 2:2. An offset past the end gives the
    // end of the text.
    Pos p;
    offset = std::min(offset, text.size());
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else if (!isUtf8Continuation(text[i])) {
            ++p.column;
        }
    }
    return p;
}

// Finds token boundaries exactly as the parser's lexer does, so that the SAX callbacks, which report
// values but not where they are, can be matched with the value tokens in order, and so that an error can
// be placed at the start of the token it concerns. A bad token is consumed up to and including the
// character the lexer stopped at, as the lexer does.
class Lexer {
public:
    explicit Lexer(std::string_view text) : text_(text) {}

    /// Finds the next token; false at the end of the text. `value` is true for a token that starts a
    /// value or a key (string, number, literal, '{', '[').
    bool next(std::size_t& start, bool& value) {
        while (i_ < text_.size() && isJsonSpace(text_[i_])) ++i_;
        if (i_ >= text_.size()) return false;
        start = i_;
        char c = text_[i_];
        value = true;
        // Punctuation that closes or separates has no value event, so ValueStarts must pass over
        // it.
        if (c == '}' || c == ']' || c == ',' || c == ':') {
            value = false;
            ++i_;
        } else if (c == '{' || c == '[') {
            ++i_;
        } else if (c == '"') {
            skipString();
        } else if (c == 't') {
            skipLiteral("true");
        } else if (c == 'f') {
            skipLiteral("false");
        } else if (c == 'n') {
            skipLiteral("null");
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            skipNumber();
        } else {
            // A byte that can start no token is taken alone, so every call moves forward by at
            // least one byte.
            ++i_;
        }
        return true;
    }

private:
    // Skips the byte after a backslash, so an escaped quote does not end the string.
    void skipString() {
        for (++i_; i_ < text_.size(); ++i_) {
            if (text_[i_] == '\\')
                ++i_;
            else if (text_[i_] == '"')
                break;
        }
        // Steps past the closing quote. Without one, or with a backslash as the last byte, i_ may
        // already be at or past the end, so it is clamped.
        i_ = std::min(i_ + 1, text_.size());
    }

    // For "trux" three letters match and the 'x' is consumed as the mismatch, four bytes in all.
    // The clamp covers a word cut off by the end of the text.
    void skipLiteral(std::string_view word) {
        std::size_t k = 0;
        while (k < word.size() && i_ + k < text_.size() && text_[i_ + k] == word[k]) ++k;
        // A mismatch is consumed too.
        i_ = std::min(i_ + k + (k < word.size() ? 1 : 0), text_.size());
    }

    // The number grammar as a small state machine: a character that cannot continue a finished number
    // ends it (unread); one that cannot continue an unfinished number is part of the bad token.
    void skipNumber() {
        // Start doubles as "no valid next state", since no transition leads back to it otherwise.
        enum S { Start, Minus, Zero, Int, Dot, Frac, Exp, ExpSign, ExpInt };
        S s = Start;
        for (; i_ < text_.size(); ++i_) {
            char c = text_[i_];
            bool digit = c >= '0' && c <= '9';
            bool e = c == 'e' || c == 'E';
            S n;
            switch (s) {
                // Int is taken for anything but '-' and '0', which relies on next() having checked
                // that the first byte is '-' or a digit.
                case Start: n = c == '-' ? Minus : c == '0' ? Zero : Int; break;
                case Minus: n = c == '0' ? Zero : digit ? Int : Start; break;
                case Zero: n = c == '.' ? Dot : e ? Exp : Start; break;
                case Int: n = digit ? Int : c == '.' ? Dot : e ? Exp : Start; break;
                case Dot: n = digit ? Frac : Start; break;
                case Frac: n = digit ? Frac : e ? Exp : Start; break;
                case Exp: n = digit ? ExpInt : (c == '+' || c == '-') ? ExpSign : Start; break;
                case ExpSign: n = digit ? ExpInt : Start; break;
                case ExpInt: n = digit ? ExpInt : Start; break;
            }
            if (n == Start) {
                // These four states are complete numbers. "12]" stops in Int and leaves the ']'
                // for the next token; "1.x" stops in Dot and takes the 'x' with it. "012" ends
                // after the "0", and "12" becomes a token of its own.
                bool finished = s == Zero || s == Int || s == Frac || s == ExpInt;
                if (!finished) ++i_;
                return;
            }
            s = n;
        }
    }

    // A view, so the text must outlive the lexer.
    std::string_view text_;
    std::size_t i_ = 0;
};

// Hands out the positions of value tokens in order, counting lines and columns as it goes.
class ValueStarts {
public:
    explicit ValueStarts(std::string_view text) : text_(text), lexer_(text) {}

    // For {"a": 1} three calls return 1:1 for the brace, 1:2 for the key and 1:7 for the number.
    // When no tokens are left, the end of the text is returned.
    Pos next() {
        std::size_t start = 0;
        bool value = false;
        while (lexer_.next(start, value))
            if (value) return advanceTo(start);
        return advanceTo(text_.size());
    }

private:
    // Moves only forward and continues from the last offset, so all positions of a document
    // together cost one pass. Offsets must therefore not decrease.
    Pos advanceTo(std::size_t offset) {
        for (; at_ < offset; ++at_) {
            if (text_[at_] == '\n') {
                ++pos_.line;
                pos_.column = 1;
            } else if (!isUtf8Continuation(text_[at_])) {
                ++pos_.column;
            }
        }
        return pos_;
    }

    std::string_view text_;
    Lexer lexer_;
    std::size_t at_ = 0;
    Pos pos_;
};

// Start of the last token that begins before `end`.
std::size_t tokenStartBefore(std::string_view text, std::size_t end) {
    // Lexes again from the beginning, which happens only once an error is known. Returns 0 if no
    // token starts before `end`.
    Lexer lexer(text);
    std::size_t start = 0, last = 0;
    bool value = false;
    while (lexer.next(start, value) && start < end) last = start;
    return last;
}

// The JSON token names in the parser's messages, reworded for people.
std::string_view tokenWords(std::string_view name) {
    if (name == "string literal") return "a string";
    if (name == "number literal") return "a number";
    if (name == "true literal") return "true";
    if (name == "false literal") return "false";
    if (name == "null literal") return "null";
    if (name == "end of input") return "the end of the file";
    return name;  // '[', '}', ... are already plain
}

// The parser names a single expected token; inside an object or array a comma would do as well, so
// the context chooses the wording. "end of input" is tested first because it means extra text
// after a complete value, whatever the context.
std::string_view expectedWords(std::string_view context, std::string_view expected) {
    if (expected == "end of input") return "the end of the file";
    if (context == "object key") return "a key in double quotes";
    if (context == "object separator") return "':' after the key";
    if (context == "object") return "',' or '}'";
    if (context == "array") return "',' or ']'";
    return "a value";
}

// Matches the start of the parser's wording. Text it does not recognise is passed on as it is, so
// a changed library message becomes less polished but is not lost.
std::string stringErrorWords(std::string_view detail) {
    if (detail.starts_with("missing closing quote")) return "string has no closing quote";
    // Six characters cover the code point, as in "U+000A".
    if (auto at = detail.find("U+"); detail.starts_with("control character") && at != std::string_view::npos)
        return fmt::format("control character {} in a string must be escaped", detail.substr(at, 6));
    if (detail.starts_with("forbidden character after backslash")) return "invalid escape in a string";
    if (detail.starts_with("ill-formed UTF-8")) return "invalid UTF-8 in a string";
    if (detail.starts_with("surrogate")) return "invalid \\u surrogate pair in a string";
    if (detail.starts_with("'\\u' must be followed"))
        return "\\u in a string must be followed by 4 hex digits";
    return fmt::format("invalid string: {}", detail);
}

}  // namespace

// Receives the parser's events and builds the tree; returning false from a callback stops the
// parse. Each value or key callback must call starts_.next() exactly once, or every later node
// would get the position of another token.
class JsonBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    /// `text` is the document without its byte order mark, `skipped` the length of that mark.
    JsonBuilder(std::string_view text, std::size_t skipped) : text_(text), skipped_(skipped), starts_(text) {}

    bool null() override {
        leaf(JsonNode::Kind::Null);
        return true;
    }
    bool boolean(bool v) override {
        leaf(JsonNode::Kind::Bool).bool_ = v;
        return true;
    }
    bool number_integer(std::int64_t v) override {
        leaf(JsonNode::Kind::Integer).int_ = v;
        return true;
    }
    // The parser reports non-negative integers here. Values up to INT64_MAX are stored as Integer,
    // so 5 and -5 have the same kind; Unsigned is left for larger ones, such as
    // 9223372036854775808.
    bool number_unsigned(std::uint64_t v) override {
        if (v <= static_cast<std::uint64_t>(INT64_MAX))
            leaf(JsonNode::Kind::Integer).int_ = static_cast<std::int64_t>(v);
        else
            leaf(JsonNode::Kind::Unsigned).uint_ = v;
        return true;
    }
    bool number_float(double v, const std::string&) override {
        leaf(JsonNode::Kind::Float).float_ = v;
        return true;
    }
    bool string(std::string& v) override {
        leaf(JsonNode::Kind::String).string_ = std::move(v);
        return true;
    }
    bool binary(nlohmann::json::binary_t&) override { return false; }  // not produced by JSON text

    bool start_object(std::size_t) override { return open(JsonNode::Kind::Object); }
    bool start_array(std::size_t) override { return open(JsonNode::Kind::Array); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    // The position is taken before the duplicate check, so the error points at the second
    // occurrence. The key waits in pendingKey_ until place() creates its member.
    bool key(std::string& k) override {
        Pos at = starts_.next();
        Frame& f = stack_.back();
        if (!f.keys.insert(k).second) return fail(at, fmt::format("duplicate key '{}'", printable(k)));
        pendingKey_ = std::move(k);
        pendingKeyPos_ = at;
        return true;
    }

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& ex) override {
        // Keeps the first error, which is the one that stopped the parse.
        if (error_) return false;
        describeSyntaxError(position, lastToken, ex);
        return false;
    }

    JsonNode root;
    // When set, root holds only part of the document and must not be used.
    std::optional<std::pair<Pos, std::string>> error_;

private:
    // An open object or array. The node pointer stays valid while the frame is on the stack: only
    // the innermost container gains children, so the vectors holding the open nodes do not grow.
    // keys serves the duplicate check and stays empty for arrays.
    struct Frame {
        JsonNode* node;
        std::unordered_set<std::string> keys;
    };

    JsonNode& leaf(JsonNode::Kind kind) { return *place(kind, starts_.next()); }

    // Creates the next value at its place in the tree: the root, an array element or an object member.
    JsonNode* place(JsonNode::Kind kind, Pos at) {
        JsonNode* n;
        if (stack_.empty()) {
            n = &root;
        } else {
            JsonNode* parent = stack_.back().node;
            // Growing the vector may move earlier siblings. They are closed by now, so no frame
            // points at them, but parent links set here would break.
            n = &parent->children_.emplace_back();
            if (parent->kind_ == JsonNode::Kind::Object) {
                n->key_ = std::move(pendingKey_);
                n->keyLine_ = pendingKeyPos_.line;
                n->keyColumn_ = pendingKeyPos_.column;
            }
        }
        n->kind_ = kind;
        n->line_ = at.line;
        n->column_ = at.column;
        return n;
    }

    bool open(JsonNode::Kind kind) {
        Pos at = starts_.next();
        // Counts the containers already open, so kMaxDepth levels are allowed and the next one
        // fails at its own bracket. The limit also bounds the recursion in parse() and
        // toNlohmann().
        if (stack_.size() >= JsonNode::kMaxDepth)
            return fail(at, fmt::format("nesting deeper than {}", JsonNode::kMaxDepth));
        stack_.push_back({place(kind, at), {}});
        return true;
    }

    bool close() {
        stack_.pop_back();
        return true;
    }

    // Returns false so that a callback can record the error and stop the parser in one statement.
    bool fail(Pos at, std::string message) {
        error_.emplace(at, std::move(message));
        return false;
    }

    // Turns the parser's exception text into a short message at the start of the offending token.
    void describeSyntaxError(std::size_t position, const std::string& lastToken,
                             const nlohmann::detail::exception& ex) {
        // `position` counts characters read, the end of input counting as one; the offending token is the
        // last one that starts before it.
        std::size_t end = std::min(position - std::min(position, skipped_), text_.size());
        std::size_t start = tokenStartBefore(text_, end);
        // Offsets count from after the byte order mark, as text_ does.
        auto failAt = [&](std::size_t offset, std::string message) {
            fail(positionOf(text_, offset), std::move(message));
        };

        // 406 is the library's id for a number that does not fit, such as 1e999. The text is read
        // from the source, not from the message.
        if (ex.id == 406)
            return failAt(start, fmt::format("{} is out of range for a number", bareWord(start)));

        // The message has the form "... while parsing <context> - <detail>". The context is cut
        // out for expectedWords(), and rest is left holding the detail.
        std::string_view rest = ex.what();
        std::string_view context;
        if (auto p = rest.find("while parsing "); p != std::string_view::npos) {
            rest.remove_prefix(p + std::strlen("while parsing "));
            auto dash = rest.find(" - ");
            context = rest.substr(0, dash);
            rest.remove_prefix(dash == std::string_view::npos ? rest.size() : dash + 3);
        } else if (auto dash = rest.find(" - "); dash != std::string_view::npos) {
            rest.remove_prefix(dash + 3);
        }

        // For {"a" 1} the context is "object separator" and the found token "number literal",
        // which gives "expected ':' after the key, found a number". The 11 is the length of ";
        // expected ".
        if (rest.starts_with("unexpected ")) {
            rest.remove_prefix(std::strlen("unexpected "));
            auto semi = rest.find("; expected ");
            std::string_view found = rest.substr(0, semi);
            std::string_view expected = semi == std::string_view::npos ? "" : rest.substr(semi + 11);
            // The end of input is not a token, so start still points at the last real one; the
            // error belongs at the end of the text.
            if (found == "end of input") start = text_.size();
            return failAt(start, fmt::format("expected {}, found {}", expectedWords(context, expected),
                                             tokenWords(found)));
        }

        // A lexer error: "<detail>; last read: '<token>'".
        std::string suffix = "; last read: '" + lastToken + "'";
        // Removes the echo of the last token, which would repeat the source text in the message.
        std::string_view detail = rest;
        if (detail.ends_with(suffix)) detail.remove_suffix(suffix.size());
        if (detail.starts_with("invalid string: ")) {
            detail.remove_prefix(std::strlen("invalid string: "));
            // A missing quote is best shown where the string starts, other faults where they are.
            bool atStart = detail.starts_with("missing closing quote") || end == 0;
            // end - 1 is the last byte the parser read, the one it rejected. With end at 0 that
            // would wrap around, so the start is used.
            return failAt(atStart ? start : end - 1, stringErrorWords(detail));
        }
        if (detail.starts_with("invalid number"))
            return failAt(start, "invalid number '" + bareWord(start) + "'");
        if (detail.starts_with("invalid literal"))
            return failAt(start, "invalid value '" + bareWord(start) + "'");
        if (detail.starts_with("invalid BOM")) return failAt(0, "invalid byte order mark");
        failAt(start, std::string(detail));
    }

    // The run of non-delimiter bytes at `start`, for naming a bad literal or number.
    std::string bareWord(std::size_t start) const {
        // Stops after 32 bytes to keep messages short when a long run has no delimiter.
        std::size_t end = start;
        while (end < text_.size() && end - start < 32 && !isDelimiter(text_[end])) ++end;
        return printable(text_.substr(start, end - start));
    }

    std::string_view text_;
    std::size_t skipped_;
    ValueStarts starts_;
    std::vector<Frame> stack_;
    std::string pendingKey_;
    Pos pendingKeyPos_;
};

namespace {

// Holds the tree together with the file name its nodes point to, so both live equally long.
struct Document {
    std::string file;
    JsonNode root;
};

}  // namespace

std::string JsonError::format() const { return fmt::format("{}:{}:{}: {}", file, line, column, message); }

// Reports failure only through result.error, including exceptions thrown on the way, which are
// placed at 1:1. The text need not outlive the call, since the nodes own their strings.
ParseResult JsonNode::parse(std::string_view text, std::string_view fileName) {
    ParseResult result;
    // Moves result out, so it must be used as the final return.
    auto failAt = [&](Pos at, std::string message) {
        result.error = JsonError{std::string(fileName), at.line, at.column, std::move(message)};
        return std::move(result);
    };
    try {
        // The parser skips one byte order mark itself; everything of ours counts from after it.
        const std::string_view whole = text;
        // A leading mark is 3 bytes and takes up no column; the first character after it is at
        // 1:1.
        std::size_t bom = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        text.remove_prefix(bom);
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return failAt({}, "empty file");

        // The parser would take a NUL byte for the end of the text and ignore the rest.
        if (auto nul = text.find('\0'); nul != std::string_view::npos)
            return failAt(positionOf(text, nul), "unexpected NUL byte");

        JsonBuilder builder(text, bom);
        // Gets the text with its mark, so the positions it reports include those bytes; the
        // builder subtracts them again.
        bool ok = nlohmann::json::sax_parse(whole.begin(), whole.end(), &builder);
        // Checked before ok, because the builder's error carries a place and a precise message.
        if (builder.error_) return failAt(builder.error_->first, std::move(builder.error_->second));
        if (!ok) return failAt({}, "invalid JSON");

        auto doc = std::make_shared<Document>();
        doc->file = fileName;
        // The root's address changes with this move. Links made earlier would leave its children
        // pointing into the builder, which is destroyed on return.
        doc->root = std::move(builder.root);
        // Parent links are set once the tree has stopped moving.
        auto link = [&doc](auto& self, JsonNode& n) -> void {
            n.file_ = &doc->file;
            for (JsonNode& c : n.children_) {
                c.parent_ = &n;
                self(self, c);
            }
        };
        link(link, doc->root);
        // Points at the root but shares ownership of the whole Document. A plain pointer or
        // reference to an inner node is valid only while some such pointer is held.
        result.root = std::shared_ptr<const JsonNode>(doc, &doc->root);
        return result;
    } catch (const std::exception& e) {
        return failAt({}, fmt::format("cannot parse: {}", e.what()));
    }
}

// Negative integers give 0, and so do floats, even whole ones such as 3.0.
std::uint64_t JsonNode::asUint64() const {
    if (kind_ == Kind::Unsigned) return uint_;
    if (kind_ == Kind::Integer && int_ >= 0) return static_cast<std::uint64_t>(int_);
    return 0;
}

// Integers beyond 2^53 in size may be rounded. Kinds that are not numbers give 0.
double JsonNode::asDouble() const {
    switch (kind_) {
        case Kind::Integer: return static_cast<double>(int_);
        case Kind::Unsigned: return static_cast<double>(uint_);
        case Kind::Float: return float_;
        default: return 0;
    }
}

// The static string lets a reference be returned for any kind of node.
const std::string& JsonNode::asString() const {
    static const std::string empty;
    return kind_ == Kind::String ? string_ : empty;
}

// An index out of range gives a shared default node. It has no children, so chained lookups such
// as n[5][2] end there without a check at each step.
const JsonNode& JsonNode::operator[](std::size_t i) const {
    static const JsonNode null{};
    return i < children_.size() ? children_[i] : null;
}

// Searches in document order. Keys are unique, since the parser callbacks refuse duplicates, so
// the first match is the only one.
const JsonNode* JsonNode::find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    for (const JsonNode& c : children_)
        if (c.key_ == key) return &c;
    return nullptr;
}

// A node outside a parsed document, such as the default one from operator[], has an empty file
// name.
const std::string& JsonNode::file() const {
    static const std::string none;
    return file_ ? *file_ : none;
}

namespace {

// Decides whether a key can appear bare in a path. The casts are needed because the character
// functions are undefined for negative char values.
bool isIdentifier(std::string_view s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

}  // namespace

// Climbs from the node to the root, then writes the steps in reverse. The root adds nothing, so
// its own path is empty; a nested value gives a form such as objects[3].name.
std::string JsonNode::path() const {
    std::vector<const JsonNode*> chain;
    for (const JsonNode* n = this; n->parent_; n = n->parent_) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const JsonNode* n = *it;
        if (n->parent_->kind_ == Kind::Array) {
            // Siblings lie next to each other in the parent's vector, so the pointer difference is
            // the index. This works only for nodes still in their tree, not for copies.
            out += fmt::format("[{}]", n - n->parent_->children_.data());
        } else if (isIdentifier(n->key_)) {
            if (!out.empty()) out += '.';
            out += n->key_;
        } else {
            out += '[';
            // Written as a quoted JSON string, so "my key" becomes ["my key"]. The replace handler
            // keeps dump() from throwing on invalid UTF-8.
            out += nlohmann::json(n->key_).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            out += ']';
        }
    }
    return out;
}

// The three number kinds share one wording, as the difference is only in storage.
std::string_view JsonNode::describe(Kind kind) {
    switch (kind) {
        case Kind::Null: return "null";
        case Kind::Bool: return "a boolean";
        case Kind::Integer:
        case Kind::Unsigned:
        case Kind::Float: return "a number";
        case Kind::String: return "a string";
        case Kind::Array: return "an array";
        case Kind::Object: return "an object";
    }
    return "a value";
}

// Copies the whole subtree, so calling it on a large node is costly. Positions and parents are
// lost in the copy.
nlohmann::json JsonNode::toNlohmann() const {
    switch (kind_) {
        case Kind::Null: return nullptr;
        case Kind::Bool: return bool_;
        case Kind::Integer: return int_;
        case Kind::Unsigned: return uint_;
        case Kind::Float: return float_;
        case Kind::String: return string_;
        case Kind::Array: {
            nlohmann::json a = nlohmann::json::array();
            for (const JsonNode& c : children_) a.push_back(c.toNlohmann());
            return a;
        }
        case Kind::Object: {
            // This object type sorts its members by key; document order exists only in children_.
            nlohmann::json o = nlohmann::json::object();
            for (const JsonNode& c : children_) o[c.key_] = c.toNlohmann();
            return o;
        }
    }
    return nullptr;
}

// Makes text fit for a one-line message: a newline becomes \x0A. Bytes from 0x80 up pass
// unchanged, so UTF-8 text stays readable.
std::string printable(std::string_view s) {
    std::string out;
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            out += fmt::format("\\x{:02X}", u);
        else
            out += c;
    }
    return out;
}

}  // namespace engine::data
