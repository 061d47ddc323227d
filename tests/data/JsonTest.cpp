/*
 * Checks how JsonNode::parse turns text into a tree, with the kinds, values, paths and positions
 * of its nodes, and how it refuses bad text with a message and a place. Several tests share
 * kScene; expectPositionsPointAtValues walks the tree parsed from it and uses offsetOf to turn
 * reported positions back into bytes of the same text. The tests check a ParseResult before they
 * follow its root or its error, because the other one is expected to be absent. The references
 * they take into a tree are used while the result that holds the tree is still in scope.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/Json.h"

namespace engine::data {
namespace {

// Byte offset of a 1-based line and column (columns count UTF-8 characters).
std::size_t offsetOf(std::string_view text, int line, int column) {
    std::size_t i = 0;
    // The text must hold at least line - 1 newlines: find would otherwise return npos, and adding
    // 1 would wrap the offset back to 0.
    for (int l = 1; l < line; ++l) i = text.find('\n', i) + 1;
    // Steps over one character per column: first its lead byte, then the UTF-8 continuation bytes,
    // which have the bit pattern 10xxxxxx. For "é" (two bytes), going from column 1 to column 2
    // moves i by 2.
    for (int c = 1; c < column; ++c) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

// Every node must sit on the first character of its own value.
void expectPositionsPointAtValues(std::string_view text, const JsonNode& n) {
    // The text must be the very string the tree was parsed from, or the offsets mean nothing.
    std::size_t at = offsetOf(text, n.line(), n.column());
    // Guards the read of text[at] below. A failed ASSERT leaves only this call, so the callers
    // further up the recursion go on with the remaining nodes.
    ASSERT_LT(at, text.size()) << n.path();
    char c = text[at];
    switch (n.kind()) {
        case JsonNode::Kind::Null: EXPECT_EQ(c, 'n') << n.path(); break;
        case JsonNode::Kind::Bool: EXPECT_EQ(c, n.asBool() ? 't' : 'f') << n.path(); break;
        case JsonNode::Kind::String: EXPECT_EQ(c, '"') << n.path(); break;
        case JsonNode::Kind::Array: EXPECT_EQ(c, '[') << n.path(); break;
        case JsonNode::Kind::Object: EXPECT_EQ(c, '{') << n.path(); break;
        // Integer, Unsigned and Float land here. JSON has no leading plus or bare decimal point,
        // so a number starts with a minus sign or a digit.
        default: EXPECT_TRUE(c == '-' || (c >= '0' && c <= '9')) << n.path(); break;
    }
    for (const JsonNode& child : n) {
        if (n.isObject()) {
            std::size_t key = offsetOf(text, child.keyLine(), child.keyColumn());
            // The 2 accounts for the quotes around the key; an empty key is compared with the two
            // quotes alone. The comparison uses the raw text, so it holds for keys written without
            // escapes, as those in kScene are.
            EXPECT_EQ(text.substr(key, child.key().size() + 2), "\"" + child.key() + "\"") << child.path();
        } else {
            EXPECT_EQ(child.keyLine(), 0);
        }
        expectPositionsPointAtValues(text, child);
    }
}

const char* kScene = R"({
  "name": "Scene1",
  "objects": [
    {"name": "Ground"},
    {"name": "Wall", "layer": 8},
    {},
    {
      "name": "Héro — ünïcode", "tag": "x",
      "components": [
        {"type": "Skarn", "moveSpeed": 4.5, "jump": true, "target": null,
         "list": [[], [-1, 2e3], {"deep": [false]}]}
      ]
    }
  ],
  "odd key": {"a.b": 1, "": 2, "x": "\"[{,:"}
})";

TEST(Json, PositionsOfNestedValues) {
    ParseResult r = JsonNode::parse(kScene, "Scene1.json");
    ASSERT_TRUE(r) << r.error->format();
    const JsonNode& root = *r.root;
    EXPECT_EQ(root.line(), 1);
    EXPECT_EQ(root.column(), 1);

    // Index 3 is the object after Ground, Wall and the empty object, so this also shows that an
    // empty object counts as an element.
    const JsonNode& hero = (*root.find("objects"))[3];
    EXPECT_EQ(hero.line(), 7);
    EXPECT_EQ(hero.column(), 5);
    const JsonNode& speed = *hero.find("components")->children()[0].find("moveSpeed");
    EXPECT_EQ(speed.line(), 10);
    // On that line eight spaces come first, the brace is column 9, the key "moveSpeed" fills
    // columns 27 to 37, and after the colon and a space the value starts at column 40.
    EXPECT_EQ(speed.column(), 40);
    EXPECT_EQ(speed.keyLine(), 10);
    EXPECT_EQ(speed.keyColumn(), 27);
    EXPECT_EQ(speed.path(), "objects[3].components[0].moveSpeed");
    EXPECT_EQ(speed.file(), "Scene1.json");
    // Columns after non-ASCII text count characters, not bytes.
    EXPECT_EQ(hero.find("name")->column(), 15);
    // The name between the two columns holds é, —, ü and ï, which take five bytes more than they
    // have characters; a count in bytes would give 45 here.
    EXPECT_EQ(hero.find("tag")->column(), 40);
    const JsonNode& deep = (*hero.find("components"))[0].find("list")->children()[2];
    EXPECT_EQ(deep.line(), 11);
    EXPECT_EQ(deep.column(), 34);
    EXPECT_EQ((*deep.find("deep"))[0].path(), "objects[3].components[0].list[2].deep[0]");

    // The numbers above pin a few nodes by hand; this checks the rest of the tree against the text
    // itself.
    expectPositionsPointAtValues(kScene, root);
}

// A path joins a plain key with a dot and an array index in brackets. A key with a space or a dot
// in it, or an empty key, is put in brackets and quotes, so "a.b" cannot be mistaken for b inside
// a.
TEST(Json, PathsQuoteKeysThatAreNotIdentifiers) {
    ParseResult r = JsonNode::parse(kScene);
    ASSERT_TRUE(r);
    const JsonNode& odd = *r.root->find("odd key");
    EXPECT_EQ(odd.path(), R"(["odd key"])");
    EXPECT_EQ(odd.find("a.b")->path(), R"(["odd key"]["a.b"])");
    EXPECT_EQ(odd.find("")->path(), R"(["odd key"][""])");
    EXPECT_EQ(odd.find("x")->path(), R"(["odd key"].x)");
    // The root's path is empty, which is why a first segment has no dot before it: "objects[3]",
    // not ".objects[3]".
    EXPECT_EQ(r.root->path(), "");

    // With an array as the root, the path starts with the index.
    ParseResult top = JsonNode::parse(R"([0, {"k": [1]}])");
    ASSERT_TRUE(top);
    EXPECT_EQ((*(*top.root)[1].find("k"))[0].path(), "[1].k[0]");
}

TEST(Json, KeepsKeyOrderAndMatchesNlohmann) {
    ParseResult r = JsonNode::parse(kScene);
    ASSERT_TRUE(r);
    const JsonNode& odd = *r.root->find("odd key");
    ASSERT_EQ(odd.size(), 3u);
    // The order is that of the text. Sorted keys would put the empty one first, so the first two
    // checks tell the two orders apart.
    EXPECT_EQ(odd[0].key(), "a.b");
    EXPECT_EQ(odd[1].key(), "");
    EXPECT_EQ(odd[2].key(), "x");
    EXPECT_EQ(odd[2].asString(), "\"[{,:");
    // nlohmann::json keeps object keys sorted by default, so this compares the content but says
    // nothing about order; the checks above cover that.
    EXPECT_EQ(r.root->toNlohmann(), nlohmann::json::parse(kScene));
}

TEST(Json, NumbersStayExact) {
    ParseResult r = JsonNode::parse(
        R"([9223372036854775807, -9223372036854775808, 18446744073709551615, 0, -0, 0.1, 1e308, 2.5e-3,
            123456789012345678901234567890])");
    ASSERT_TRUE(r) << r.error->format();
    const JsonNode& a = *r.root;
    // The kind depends on the range: what fits a signed 64-bit integer is Integer, zero included,
    // while 18446744073709551615 is above INT64_MAX but fits 64 bits without a sign and becomes
    // Unsigned. isInteger() is true for Unsigned as well.
    EXPECT_EQ(a[0].kind(), JsonNode::Kind::Integer);
    EXPECT_EQ(a[0].asInt64(), INT64_MAX);
    EXPECT_EQ(a[1].asInt64(), INT64_MIN);
    EXPECT_EQ(a[2].kind(), JsonNode::Kind::Unsigned);
    EXPECT_EQ(a[2].asUint64(), UINT64_MAX);
    EXPECT_TRUE(a[2].isInteger());
    EXPECT_EQ(a[3].kind(), JsonNode::Kind::Integer);
    EXPECT_EQ(a[4].asInt64(), 0);
    EXPECT_EQ(a[5].kind(), JsonNode::Kind::Float);
    // Exact comparison is intended: the parser has to yield the same double as the C++ literal,
    // not one close to it.
    EXPECT_EQ(a[5].asDouble(), 0.1);
    EXPECT_EQ(a[6].asDouble(), 1e308);
    EXPECT_EQ(a[7].asDouble(), 2.5e-3);
    // Beyond 64 bits a whole number becomes the nearest double.
    EXPECT_EQ(a[8].kind(), JsonNode::Kind::Float);
    EXPECT_DOUBLE_EQ(a[8].asDouble(), 1.2345678901234568e29);
    EXPECT_TRUE(a[8].isNumber());
    EXPECT_FALSE(a[8].isInteger());
}

// Reading a node as the wrong kind gives a neutral value (0, false, an empty string or size 0),
// find gives nullptr, and indexing gives a null node. Callers can therefore chain indexing without
// a check, but must test what find returns before following it.
TEST(Json, AccessorsOnTheWrongKindAreHarmless) {
    ParseResult r = JsonNode::parse(R"({"s": "text", "n": 3, "a": [1]})");
    ASSERT_TRUE(r);
    const JsonNode& s = *r.root->find("s");
    EXPECT_EQ(s.asDouble(), 0);
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(s.find("x"), nullptr);
    EXPECT_TRUE(s[5].isNull());
    EXPECT_EQ(r.root->find("n")->asString(), "");
    EXPECT_FALSE(r.root->find("n")->asBool());
    EXPECT_EQ(r.root->find("missing"), nullptr);
    // The array has one element, so index 1 is just past its end and yields a null node.
    EXPECT_TRUE((*r.root->find("a"))[1].isNull());
    // Indexing refers to the stored child itself, not to a copy, so the address is the same both
    // ways.
    EXPECT_EQ(&(*r.root->find("a"))[0], &r.root->find("a")->children()[0]);
    EXPECT_EQ(r.root->find("a")->children()[0].parent(), r.root->find("a"));
}

// Both the text and the ParseResult are gone before the tree is read, so names, strings and the
// file name must be held by the tree and not point into the input.
TEST(Json, TheTreeOutlivesTheText) {
    std::shared_ptr<const JsonNode> root;
    {
        std::string text = R"({"name": "Hero"})";
        root = JsonNode::parse(text, "a.json").root;
    }
    ASSERT_TRUE(root);
    EXPECT_EQ(root->find("name")->asString(), "Hero");
    EXPECT_EQ(root->find("name")->file(), "a.json");
}

// One refused text with its expected 1-based line and column; the message is compared whole, not
// as a part. Since text is a C string, a NUL byte cannot be tested through this table.
struct BadInput {
    const char* text;
    int line;
    int column;
    const char* message;
};

TEST(Json, MalformedInputIsReportedWithItsPlace) {
    // The place depends on the fault. A wrong token is reported at its first character: in "[1,]"
    // the bracket is column 4. A bad number or an unclosed string is reported where it starts,
    // while faults inside a string point into it: in ["a\qb"] column 5 is the q after the
    // backslash. A duplicate key is reported at its second appearance, and a file of nothing but
    // white space at 1:1.
    const BadInput cases[] = {
        {"", 1, 1, "empty file"},
        {" \n\t\r\n ", 1, 1, "empty file"},
        {"\xEF\xBB\xBF  ", 1, 1, "empty file"},
        {"[1,]", 1, 4, "expected a value, found ']'"},
        {"{\"a\" 1}", 1, 6, "expected ':' after the key, found a number"},
        {"{\"a\":1,}", 1, 8, "expected a key in double quotes, found '}'"},
        {"{1:2}", 1, 2, "expected a key in double quotes, found a number"},
        {"[1 2]", 1, 4, "expected ',' or ']', found a number"},
        {"{\"a\":1 \"b\":2}", 1, 8, "expected ',' or '}', found a string"},
        {"{\"a\":1", 1, 7, "expected ',' or '}', found the end of the file"},
        {"[1,\n\n", 3, 1, "expected a value, found the end of the file"},
        {"{\"a\":}", 1, 6, "expected a value, found '}'"},
        {"1 2", 1, 3, "expected the end of the file, found a number"},
        {"{} true", 1, 4, "expected the end of the file, found true"},
        {"[01]", 1, 3, "expected ',' or ']', found a number"},
        {"[1-2]", 1, 3, "expected ',' or ']', found a number"},
        {"NaN", 1, 1, "invalid value 'NaN'"},
        {"[1, NaN]", 1, 5, "invalid value 'NaN'"},
        {"[Infinity]", 1, 2, "invalid value 'Infinity'"},
        {"{\"v\": -Infinity}", 1, 7, "invalid number '-Infinity'"},
        {"[tru]", 1, 2, "invalid value 'tru'"},
        {"{\"x\": [1, 2, {\"y\": nul}]}", 1, 20, "invalid value 'nul'"},
        {"[1.x]", 1, 2, "invalid number '1.x'"},
        {"[1.]", 1, 2, "invalid number '1.'"},
        {"-", 1, 1, "invalid number '-'"},
        {"// comment\n{}", 1, 1, "invalid value '//'"},
        {"{\n  \"k\": [\n     1,\n     x ]}", 4, 6, "invalid value 'x'"},
        {"[\"é\", é]", 1, 7, "invalid value 'é'"},
        {"[\"abc", 1, 2, "string has no closing quote"},
        {"[\"a\\qb\"]", 1, 5, "invalid escape in a string"},
        {"[\"ab\tc\"]", 1, 5, "control character U+0009 in a string must be escaped"},
        {"[\"\\u12\"]", 1, 7, "\\u in a string must be followed by 4 hex digits"},
        {"[\"\\ud800\"]", 1, 9, "invalid \\u surrogate pair in a string"},
        {"[\"\xFF\"]", 1, 3, "invalid UTF-8 in a string"},
        {"[1e400]", 1, 2, "1e400 is out of range for a number"},
        {"{\"a\": -1e999}", 1, 7, "-1e999 is out of range for a number"},
        {"{\"a\": 1,\n \"a\": 2}", 2, 2, "duplicate key 'a'"},
        {"\xEF\xBB", 1, 1, "invalid byte order mark"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF\"\"", 1, 1, "invalid value '\xEF\xBB\xBF'"},  // only one mark is skipped
    };
    for (const BadInput& c : cases) {
        ParseResult r = JsonNode::parse(c.text, "content/x.json");
        // The ASSERTs end the test at the first text that is accepted or has no error, because the
        // checks below follow r.error.
        ASSERT_FALSE(r) << c.text;
        ASSERT_TRUE(r.error) << c.text;
        EXPECT_EQ(r.error->file, "content/x.json");
        EXPECT_EQ(r.error->message, c.message) << c.text;
        EXPECT_EQ(r.error->line, c.line) << c.text;
        EXPECT_EQ(r.error->column, c.column) << c.text;
    }
}

TEST(Json, ErrorFormatNamesFileLineAndColumn) {
    ParseResult r = JsonNode::parse("{\n  \"a\": [1,]\n}", "content/scenes/Scene1.json");
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->format(), "content/scenes/Scene1.json:2:11: expected a value, found ']'");
}

TEST(Json, NulBytesAreRefusedWhereTheyAre) {
    // The parser would stop at the NUL and accept "[1]" alone.
    std::string text("[1]\n \0junk", 10);
    ParseResult r = JsonNode::parse(text);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error->message, "unexpected NUL byte");
    EXPECT_EQ(r.error->line, 2);
    EXPECT_EQ(r.error->column, 2);
}

TEST(Json, ByteOrderMarkIsSkipped) {
    ParseResult r = JsonNode::parse("\xEF\xBB\xBF{\"a\": 1}");
    ASSERT_TRUE(r);
    // The mark takes up three bytes but no column, so positions match what an editor shows.
    EXPECT_EQ(r.root->column(), 1);
    EXPECT_EQ(r.root->find("a")->column(), 7);
}

TEST(Json, DuplicateKeysOnlyCountWithinOneObject) {
    ParseResult ok = JsonNode::parse(R"({"a": {"a": 1}, "b": [{"a": 1}, {"a": 2}]})");
    // The streamed part is evaluated only if the check fails, which is when there is an error to
    // format.
    EXPECT_TRUE(ok) << ok.error->format();
    // The key j stands between the two k keys, so comparing a key with just its neighbour would
    // miss the duplicate. Column 24 is the second k.
    ParseResult bad = JsonNode::parse(R"({"o": {"k": 1, "j": 2, "k": 3}})");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error->message, "duplicate key 'k'");
    EXPECT_EQ(bad.error->column, 24);
}

// Wraps the digit 1 in depth pairs: nested(2, '[', ']') gives "[[1]]".
std::string nested(int depth, char open, char close) {
    std::string s(depth, open);
    s += "1";
    s += std::string(depth, close);
    return s;
}

TEST(Json, NestingIsLimited) {
    // The limit is inclusive: kMaxDepth open brackets still parse, and the next one is refused.
    EXPECT_TRUE(JsonNode::parse(nested(JsonNode::kMaxDepth, '[', ']')));

    ParseResult deep = JsonNode::parse(nested(JsonNode::kMaxDepth + 1, '[', ']'));
    ASSERT_FALSE(deep);
    EXPECT_EQ(deep.error->message, "nesting deeper than 128");
    EXPECT_EQ(deep.error->line, 1);
    // Brackets are one column wide, so the first one too deep is at kMaxDepth + 1.
    EXPECT_EQ(deep.error->column, JsonNode::kMaxDepth + 1);

    std::string objects;
    // The loop runs to kMaxDepth inclusive and so opens one level too many. Each level adds five
    // characters, which puts the refused brace at 5 * kMaxDepth + 1: with a limit of 128, column
    // 641.
    for (int i = 0; i <= JsonNode::kMaxDepth; ++i) objects += "{\"k\":";
    objects += "1" + std::string(JsonNode::kMaxDepth + 1, '}');
    ParseResult o = JsonNode::parse(objects);
    ASSERT_FALSE(o);
    EXPECT_EQ(o.error->message, "nesting deeper than 128");
    EXPECT_EQ(o.error->column, 5 * JsonNode::kMaxDepth + 1);

    // Far past the limit the parser must stop early rather than run out of stack.
    EXPECT_FALSE(JsonNode::parse(std::string(1'000'000, '[')));
}

// A root may be a bare string or number, with white space around it. That space still counts for
// positions: two leading spaces put the string at column 3.
TEST(Json, ScalarDocumentsAreValues) {
    ParseResult r = JsonNode::parse("  \"just text\"  ");
    ASSERT_TRUE(r);
    EXPECT_EQ(r.root->asString(), "just text");
    EXPECT_EQ(r.root->column(), 3);
    ParseResult n = JsonNode::parse("\n-12");
    ASSERT_TRUE(n);
    EXPECT_EQ(n.root->asInt64(), -12);
    EXPECT_EQ(n.root->line(), 2);
}

}  // namespace
}  // namespace engine::data
