/*
 * Checks the messages that tell a user where a data file is wrong. JSON text is parsed into nodes
 * that know their line and column; typed readers turn a node into a number, text, vector or
 * colour, or add an entry to a Diagnostics list and leave the caller's value alone. The list is
 * then compared as text, which pins down the wording, places and order of its entries. Two
 * helpers, checkReads and readMessages, run the readers over tables of cases. Other tests cover
 * log capture and the suggestions for misspelt names.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/Diagnostics.h"

namespace engine::data {
namespace {

std::shared_ptr<const JsonNode> parseOrDie(std::string_view text, std::string_view file = "t.json") {
    ParseResult r = JsonNode::parse(text, file);
    // A failed parse is recorded with the parser's own message. EXPECT is used because gtest's
    // ASSERT macros return without a value, which a function returning a pointer cannot do.
    EXPECT_TRUE(r) << (r.error ? r.error->format() : "");
    return r.root;
}

TEST(Diagnostics, FormatsFileLineColumnAndMessage) {
    std::string text(41, '\n');
    text += "{\"type\": \"Skarn\",\n      \"moveSped\": 3}";
    auto root = parseOrDie(text, "content/scenes/Scene1.json");
    const JsonNode& field = *root->find("moveSped");

    Diagnostics diag;
    diag.errorAtKey(field,
                    "Skarn has no field 'moveSped'" + didYouMean("moveSped", {"moveSpeed", "jumpForce"}));
    diag.warning(*root->find("type"), "Skarn is deprecated");
    diag.error(field, "expected a string, found a number");
    ASSERT_EQ(diag.count(), 3u);
    EXPECT_EQ(diag.items()[0].path, "moveSped");
    EXPECT_EQ(diag.format(),
              "content/scenes/Scene1.json:43:7: Skarn has no field 'moveSped' (did you mean 'moveSpeed'?)\n"
              "content/scenes/Scene1.json:42:10: warning: Skarn is deprecated\n"
              "content/scenes/Scene1.json:43:19: expected a string, found a number\n");
}

TEST(Diagnostics, CountsErrorsApartFromWarnings) {
    auto root = parseOrDie("[1]");
    Diagnostics diag;
    EXPECT_FALSE(diag.hasErrors());
    diag.warning(*root, "odd");
    EXPECT_FALSE(diag.hasErrors());
    EXPECT_EQ(diag.count(), 1u);

    diag.error("content/scenes/Gone.json", "'content/scenes/Gone.json' does not exist");
    ParseResult bad = JsonNode::parse("[1,]", "b.json");
    diag.add(*bad.error);
    EXPECT_TRUE(diag.hasErrors());
    EXPECT_EQ(diag.errorCount(), 2u);
    EXPECT_EQ(diag.items()[1].format(),
              "content/scenes/Gone.json: 'content/scenes/Gone.json' does not exist");
    EXPECT_EQ(diag.items()[2].format(), "b.json:1:4: expected a value, found ']'");

    // The same fault reached twice (a file that two others name) is reported once.
    Diagnostics all;
    all.append(diag);
    all.append(diag);
    EXPECT_EQ(all.count(), 3u);
    EXPECT_EQ(all.errorCount(), 2u);
    all.clear();
    EXPECT_FALSE(all.hasErrors());
    EXPECT_TRUE(all.empty());
}

// A loader's error text is taken apart into its own places; only lines without one land on the node.
TEST(Diagnostics, ReportsKeepThePlacesTheyName) {
    auto root = parseOrDie("{\"clip\": \"a\"}", "content/scenes/S.json");
    const JsonNode& clip = *root->find("clip");
    Diagnostics diag;
    // The report is taken line by line. The first two lines keep their own place and get no
    // prefix; the second shows that a file name may hold colons, so the name cannot simply end at
    // the first one. The third has no place and takes that of `clip`, 1:10, plus the prefix.
    diag.addReport(clip,
                   "content/resources/C.controller.json:3:7: no state 'idel'\n"
                   "C:/odd:name.json:12:1: warning: a colon in the name\n"
                   "sound 'x': no file\n",
                   "AudioSource.clip: ");
    ASSERT_EQ(diag.count(), 3u) << diag.format();
    EXPECT_EQ(diag.items()[0].format(), "content/resources/C.controller.json:3:7: no state 'idel'");
    EXPECT_EQ(diag.items()[1].file, "C:/odd:name.json");
    EXPECT_EQ(diag.items()[1].severity, Diagnostic::Severity::Warning);
    EXPECT_EQ(diag.items()[2].format(), "content/scenes/S.json:1:10: AudioSource.clip: sound 'x': no file");
    EXPECT_EQ(diag.errorCount(), 2u);

    // The same report reached again (a broken file that two scenes name) adds nothing.
    diag.addReport(clip, "content/resources/C.controller.json:3:7: no state 'idel'");
    EXPECT_EQ(diag.count(), 3u);

    // On a file: a line that starts with the file's name does not say it twice.
    Diagnostics onFile;
    // The first line already begins with the file's name and stays as it is; "unreadable" gets the
    // name put in front.
    onFile.addReport("content/audio/a.wav", "content/audio/a.wav: not a sound\nunreadable");
    EXPECT_EQ(onFile.format(), "content/audio/a.wav: not a sound\ncontent/audio/a.wav: unreadable\n");

    Diagnostic d;
    EXPECT_FALSE(parsePlacedLine("no place: here", d));
    EXPECT_FALSE(parsePlacedLine("f.json:0:3: line 0 is no place", d));
    EXPECT_FALSE(parsePlacedLine("f.json:x:3: not a number", d));
}

// Only the innermost watch on this thread sees a line, so nested readers each get their own.
TEST(Diagnostics, LogWatchesNest) {
    LogWatch outer;
    log::error("before");
    {
        LogWatch inner;
        log::error("inside");
        log::warn("a warning is not an error");
        EXPECT_EQ(inner.take(), std::vector<std::string>{"inside"});
        // take() hands over the lines and empties the watch, so a second call finds nothing.
        EXPECT_TRUE(inner.take().empty());
    }
    log::error("after");
    EXPECT_EQ(outer.take(), (std::vector<std::string>{"before", "after"}));
}

TEST(Diagnostics, SuggestsOnlyCloseNames) {
    const std::vector<std::string> known{"moveSpeed", "jumpForce", "health", "wealth", "color", "x", "y"};
    struct Case {
        const char* wrong;
        const char* expected;
    };
    const Case cases[] = {
        {"moveSped", "moveSpeed"},   // one letter missing
        {"MOVESPEED", "moveSpeed"},  // case only
        {"jmupForce", "jumpForce"},  // two letters swapped
        {"moevSpede", "moveSpeed"},  // two swaps, within a third of the length
        {"healht", "health"},
        {"healthh", "health"},  // nearer than "wealth", and first on a tie
        {"colour", "color"},
        {"z", ""},  // a one-letter name shares nothing with x or y
        {"speed", ""},
        {"somethingElse", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(suggest(c.wrong, known), c.expected) << c.wrong;
    EXPECT_EQ(suggest("anything", {}), "");
    EXPECT_EQ(didYouMean("moveSped", known), " (did you mean 'moveSpeed'?)");
    // With no close name the whole phrase is empty, so callers can append the result without
    // checking.
    EXPECT_EQ(didYouMean("qqq", known), "");
    // Case is ignored and two swapped neighbours count as one step; plain insert, delete and
    // replace would need two here.
    EXPECT_EQ(editDistance("abc", "ACB"), 1u);
    EXPECT_EQ(editDistance("", "abc"), 3u);
    EXPECT_EQ(editDistance("kitten", "sitting"), 3u);
}

// Several values sit at the edges of the number types: -2147483649 is one below the lowest 32-bit
// int, 18446744073709551615 is the highest unsigned 64-bit value, and 1e39 is beyond the largest
// float, about 3.4028e38. Some expected messages hold lines and columns of this text, so shifting
// it breaks them.
const char* kValues = R"({
  "int": 5, "big": 1e10, "low": -2147483649, "frac": 2.5, "whole": 3.0, "text": "fast", "yes": true,
  "nothing": null, "huge": 18446744073709551615, "max64": 9223372036854775807, "past64": 9.3e18,
  "min64f": -9223372036854775808.0, "float": 1e39, "tiny": 1e-50, "top": 3.4e38, "obj": {}, "arr": []
})";

struct ReadCase {
    const char* key;
    bool ok;
    double value;         // when ok
    const char* message;  // when not ok
};

template <typename T, typename Read>
void checkReads(const JsonNode& root, const std::vector<ReadCase>& cases, Read read) {
    for (const ReadCase& c : cases) {
        Diagnostics diag;
        // No case expects 42, so a value written by a failed read, or one left unwritten by a good
        // read, shows up.
        T out = T(42);
        const JsonNode& node = *root.find(c.key);
        EXPECT_EQ(read(node, out, diag, "speed"), c.ok) << c.key;
        if (c.ok) {
            EXPECT_EQ(out, T(c.value)) << c.key;
            EXPECT_TRUE(diag.empty()) << diag.format();
        } else {
            EXPECT_EQ(out, T(42)) << "a failed read leaves the value alone: " << c.key;
            ASSERT_EQ(diag.count(), 1u) << c.key;
            EXPECT_EQ(diag.items()[0].message, c.message) << c.key;
            EXPECT_EQ(diag.items()[0].line, node.line());
            EXPECT_EQ(diag.items()[0].column, node.column());
            EXPECT_EQ(diag.items()[0].path, c.key);
        }
    }
}

TEST(Diagnostics, ReadIntChecksKindWholenessAndRange) {
    auto root = parseOrDie(kValues);
    // 3.0 counts as whole and 2.5 does not. 1e10 is whole but above 2147483647, so it fails on
    // range here and passes in the 64-bit table below.
    checkReads<std::int32_t>(*root,
                             {
                                 {"int", true, 5, ""},
                                 {"whole", true, 3, ""},
                                 {"big", false, 0, "speed: 1e+10 is out of range for an int"},
                                 {"low", false, 0, "speed: -2147483649 is out of range for an int"},
                                 {"huge", false, 0, "speed: 18446744073709551615 is out of range for an int"},
                                 {"frac", false, 0, "speed: expected a whole number, found 2.5"},
                                 {"text", false, 0, "speed: expected a number, found a string"},
                                 {"nothing", false, 0, "speed: expected a number, found null"},
                                 {"obj", false, 0, "speed: expected a number, found an object"},
                             },
                             readInt);
    checkReads<std::int64_t>(
        *root,
        {
            {"big", true, 1e10, ""},
            {"min64f", true, -9223372036854775808.0, ""},
            {"past64", false, 0, "speed: 9.3e+18 is out of range for a 64-bit int"},
            {"huge", false, 0, "speed: 18446744073709551615 is out of range for a 64-bit int"},
        },
        readInt64);
    // The highest 64-bit int is checked apart from the table because ReadCase holds a double,
    // which would round 9223372036854775807 up to 9223372036854775808, one past the range.
    Diagnostics diag;
    std::int64_t v = 0;
    EXPECT_TRUE(readInt64(*root->find("max64"), v, diag));
    EXPECT_EQ(v, INT64_MAX);
}

TEST(Diagnostics, ReadFloatBoolString) {
    auto root = parseOrDie(kValues);
    // 1e-50 is smaller than the smallest float above zero, so it is accepted and becomes 0, while
    // 1e39 is refused.
    checkReads<float>(*root,
                      {
                          {"frac", true, 2.5, ""},
                          {"int", true, 5, ""},
                          {"tiny", true, 0, ""},
                          {"top", true, 3.4e38, ""},
                          {"float", false, 0, "speed: 1e+39 is out of range for a float"},
                          {"yes", false, 0, "speed: expected a number, found a boolean"},
                      },
                      readFloat);

    Diagnostics diag;
    bool b = false;
    EXPECT_TRUE(readBool(*root->find("yes"), b, diag));
    EXPECT_TRUE(b);
    EXPECT_FALSE(readBool(*root->find("int"), b, diag));
    std::string s;
    EXPECT_TRUE(readString(*root->find("text"), s, diag, "mode"));
    EXPECT_EQ(s, "fast");
    EXPECT_FALSE(readString(*root->find("arr"), s, diag, "mode"));
    double d = 0;
    // A double cannot hold this value exactly; the reader and the literal below must round alike,
    // to 2 to the power of 64.
    EXPECT_TRUE(readDouble(*root->find("huge"), d, diag));
    EXPECT_EQ(d, 18446744073709551615.0);
    EXPECT_EQ(s, "fast");
    // Successful reads add nothing, so two entries remain. The failed bool read was given no name
    // and has no prefix; the failed string read has "mode: ".
    EXPECT_EQ(diag.format(),
              "t.json:2:10: expected true or false, found a number\n"
              "t.json:4:100: mode: expected a string, found an array\n");
}

// Runs a reader on a one-value document and returns its messages joined by " | ".
template <typename T, typename Read>
std::string readMessages(std::string_view json, T& out, Read read) {
    auto root = parseOrDie(json);
    Diagnostics diag;
    bool ok = read(*root, out, diag, "pos");
    std::string messages;
    for (const Diagnostic& d : diag.items()) {
        if (!messages.empty()) messages += " | ";
        messages += fmt::format("{}:{} {}", d.line, d.column, d.message);
    }
    // The returned flag must agree with the messages: a reader that fails in silence, or reports
    // and still returns true, is caught here.
    EXPECT_EQ(ok, messages.empty()) << json;
    return messages;
}

TEST(Diagnostics, ReadVectorsInBothForms) {
    Vec2 v2;
    EXPECT_EQ(readMessages(R"([1, -2.5])", v2, readVec2), "");
    EXPECT_EQ(v2, Vec2(1, -2.5f));
    EXPECT_EQ(readMessages(R"({"y": 4, "x": 3})", v2, readVec2), "");
    EXPECT_EQ(v2, Vec2(3, 4));

    struct Case {
        const char* json;
        const char* messages;
    };
    // Faults are gathered rather than stopping at the first. With "yy" for "y", the unknown field
    // is placed at its key, column 10, and the missing one at the object, 1:1.
    const Case bad2[] = {
        {R"([1])", "1:1 pos: expected 2 numbers, found 1"},
        {R"([1, 2, 3])", "1:1 pos: expected 2 numbers, found 3"},
        {R"([1, "a"])", "1:5 pos[1]: expected a number, found a string"},
        {R"({"x": 1})", "1:1 pos: missing 'y'"},
        {R"({"x": 1, "yy": 2})",
         "1:10 pos: a vector has no field 'yy' (did you mean 'y'?) | 1:1 pos: missing 'y'"},
        {R"({"x": true, "y": 1e39})",
         "1:7 pos.x: expected a number, found a boolean | "
         "1:18 pos.y: 1e+39 is out of range for a float"},
        {R"("1,2")", "1:1 pos: expected a vector, found a string"},
    };
    for (const Case& c : bad2) {
        // [1, "a"] has a good first number, so finding 7 in both places afterwards shows that
        // nothing was stored piece by piece.
        Vec2 v{7, 7};
        EXPECT_EQ(readMessages(c.json, v, readVec2), c.messages) << c.json;
        EXPECT_EQ(v, Vec2(7, 7)) << c.json;
    }

    Vec3 v3;
    // z may be left out and becomes 0; x and y are required, as the last case of this test shows.
    EXPECT_EQ(readMessages(R"([1, 2])", v3, readVec3), "");
    EXPECT_EQ(v3, Vec3(1, 2, 0));
    EXPECT_EQ(readMessages(R"({"x": 1, "y": 2, "z": -3})", v3, readVec3), "");
    EXPECT_EQ(v3, Vec3(1, 2, -3));
    EXPECT_EQ(readMessages(R"([1, 2, 3, 4])", v3, readVec3), "1:1 pos: expected 2 or 3 numbers, found 4");
    EXPECT_EQ(readMessages(R"({"z": 1})", v3, readVec3), "1:1 pos: missing 'x' | 1:1 pos: missing 'y'");
}

TEST(Diagnostics, ReadColorsAsChannelsOrHex) {
    struct Good {
        const char* json;
        Color expected;
    };
    // Alpha becomes 1 when it is left out. Hex digits may be in either case, and 80 is 128, giving
    // 128/255, about 0.502, not 0.5.
    const Good good[] = {
        {R"([1, 0.5, 0])", {1, 0.5f, 0, 1}},
        {R"([0, 0, 0, 0.25])", {0, 0, 0, 0.25f}},
        {R"({"r": 1, "g": 0, "b": 0, "a": 0.5})", {1, 0, 0, 0.5f}},
        {R"({"b": 1, "g": 1, "r": 1})", {1, 1, 1, 1}},
        {R"("#FF8000")", {1, 128 / 255.0f, 0, 1}},
        {R"("#ff800080")", {1, 128 / 255.0f, 0, 128 / 255.0f}},
    };
    for (const Good& g : good) {
        Color c{9, 9, 9, 9};
        EXPECT_EQ(readMessages(g.json, c, readColor), "") << g.json;
        EXPECT_EQ(c, g.expected) << g.json;
    }

    struct Bad {
        const char* json;
        const char* messages;
    };
    // Hex colours need six or eight digits: "#FF80" has the wrong length, and "#GG0000" the right
    // length but a letter that is no hex digit.
    const Bad bad[] = {
        {R"([1.5, 0, 0])", "1:2 pos[0]: 1.5 is outside 0..1"},
        {R"([0, -0.1, 0])", "1:5 pos[1]: -0.1 is outside 0..1"},
        {R"([1, 0])", "1:1 pos: expected 3 or 4 numbers, found 2"},
        {R"({"r": 1, "g": 1})", "1:1 pos: missing 'b'"},
        {R"({"r": 1, "g": 1, "b": 1, "alpha": 1})", "1:26 pos: a colour has no field 'alpha'"},
        {R"("#FF80")", "1:1 pos: '#FF80' is not a colour (expected #RRGGBB or #RRGGBBAA)"},
        {R"("#GG0000")", "1:1 pos: '#GG0000' is not a colour (expected #RRGGBB or #RRGGBBAA)"},
        {R"("red")", "1:1 pos: 'red' is not a colour (expected #RRGGBB or #RRGGBBAA)"},
        {R"(7)", "1:1 pos: expected a colour, found a number"},
    };
    for (const Bad& b : bad) {
        Color c{9, 9, 9, 9};
        EXPECT_EQ(readMessages(b.json, c, readColor), b.messages) << b.json;
        EXPECT_EQ(c, (Color{9, 9, 9, 9})) << b.json;
    }
}

TEST(Diagnostics, MessagesWithoutANameHaveNoPrefix) {
    auto root = parseOrDie(R"(["x", [1, "y"]])");
    Diagnostics diag;
    float f = 0;
    Vec2 v;
    readFloat((*root)[0], f, diag);
    readVec2((*root)[1], v, diag);
    // With no name there is nothing before the element's index, so the second message starts with
    // "[1]". Its column is 11 because "y" begins at the eleventh character, counting the outer
    // bracket as the first.
    EXPECT_EQ(diag.format(),
              "t.json:1:2: expected a number, found a string\n"
              "t.json:1:11: [1]: expected a number, found a string\n");
}

}  // namespace
}  // namespace engine::data
