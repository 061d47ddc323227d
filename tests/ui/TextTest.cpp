// Text from the system's fonts: sizes, wrapping, the fallback chain across scripts, drawing to pixels,
// and texts on a canvas through the painter.
#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using ui_tests::UiWorld;

namespace {

// Each test that declares one gets its own library, with the game's font map set before the first
// measure or render.
struct Fonts {
    FontLibrary lib;
    Fonts() { lib.setMapFile(std::string(BRAMKO_SOURCE_DIR) + "/content/fonts/fonts.json"); }
};

// Counts the pixels of the box whose alpha byte is above 128, so faint edge pixels don't count as
// drawn. The box is cut to whole pixels and clipped to the image on the right and bottom only, so
// it must not start at a negative position.
int visiblePixels(const TextImage& img, const Rect& box) {
    int n = 0;
    // Pixels are four bytes each, row after row, with alpha last: pixel (2, 1) of an image 10 wide
    // has its alpha at (1 * 10 + 2) * 4 + 3 = 51.
    for (int y = int(box.y); y < int(box.yMax()) && y < img.height; ++y)
        for (int x = int(box.x); x < int(box.xMax()) && x < img.width; ++x)
            if (img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4 + 3] > 128) ++n;
    return n;
}

}  // namespace

TEST(UiText, SizesComeFromTheFontAndWrapping) {
    Fonts f;
    ASSERT_TRUE(f.lib.available()) << "fonts-dejavu-core must be installed";
    Vec2 one = f.lib.measure("Hello world", {"default", 20});
    EXPECT_GT(one.x, 80);
    EXPECT_LT(one.x, 160);
    EXPECT_GE(one.y, 20);
    EXPECT_LT(one.y, 30);
    Vec2 two = f.lib.measure("Hello world", {"default", 40});
    // Twice the font size gives about twice the width; a ratio from 1.85 to 2.15 passes, since
    // glyph widths need not scale exactly.
    EXPECT_NEAR(two.x / one.x, 2, 0.15);
    // Wrapped at a width: more lines, none wider than the width; a newline always breaks.
    Vec2 wrapped = f.lib.measure("one two three four five six", {"default", 20}, 100);
    EXPECT_LE(wrapped.x, 100);
    // More than 2.5 single-line heights means at least three lines.
    EXPECT_GT(wrapped.y, 2.5f * one.y);
    Vec2 lines = f.lib.measure("a\nb\nc", {"default", 20});
    // Half the difference between three lines and one is the step of a single line, so two lines
    // plus that step must give three. With lines of 24 px: 48 + (72 - 24) / 2 = 72.
    EXPECT_NEAR(lines.y, f.lib.measure("a\nb", {"default", 20}).y + (lines.y - one.y) / 2, 2);
    // Empty text takes no room at all, not even the height of one line.
    EXPECT_EQ(f.lib.measure("", {"default", 20}), (Vec2{}));
    // Thai has no spaces between words: a line too long for the width breaks between its clusters.
    const char* thai = "ภาษาไทยเป็นภาษาที่สวยงามมาก";
    Vec2 thaiOne = f.lib.measure(thai, {"default", 20});
    // A third of the unwrapped width needs three lines or more, which the height check below
    // expects.
    Vec2 thaiWrapped = f.lib.measure(thai, {"default", 20}, thaiOne.x / 3);
    EXPECT_LE(thaiWrapped.x, thaiOne.x / 3);
    EXPECT_GT(thaiWrapped.y, 2.5f * thaiOne.y);
}

TEST(UiText, EveryScriptOfTheGameDrawsWithAFontThatHasIt) {
    Fonts f;
    struct Case {
        const char* text;
        const char* script;
        const char* face;
    };
    const Case cases[] = {
        {"Hello", "Latn", "DejaVuSans.ttf"},
        {"Привет", "Cyrl", "DejaVuSans.ttf"},
        {"日本語", "Hani", "NotoSansCJK-Regular.ttc"},
        {"Γειά σου", "Grek", "DejaVuSans.ttf"},
        {"สวัสดี", "Thai", "NotoSansThai-Regular.ttf"},
        {"नमस्ते", "Deva", "NotoSansDevanagari-Regular.ttf"},
        {"নমস্কার", "Beng", "NotoSansBengali-Regular.ttf"},
        {"வணக்கம்", "Taml", "NotoSansTamil-Regular.ttf"},
        {"こんにちは", "Hira", "NotoSansCJK-Regular.ttc"},
    };
    // Opened before the loop, so the check after it covers the renders of all the cases.
    log::Capture cap;
    for (const Case& c : cases) {
        TextImage img;
        ASSERT_TRUE(f.lib.render(c.text, {"default", 24}, 0, img)) << c.text;
        // Stops the test here, because the next checks read pieces[0].
        ASSERT_FALSE(img.pieces.empty()) << c.text;
        EXPECT_EQ(img.pieces[0].face, c.face) << c.text;
        EXPECT_EQ(img.pieces[0].script, c.script) << c.text;
        // The right face and script could still come with an empty image, so the pixels are
        // counted too.
        EXPECT_GT(visiblePixels(img, {0, 0, float(img.width), float(img.height)}), 20) << c.text;
    }
    EXPECT_FALSE(cap.contains("no font has a glyph")) << cap.text();
}

TEST(UiText, MixedTextSplitsIntoRunsThatEachShow) {
    Fonts f;
    TextImage img;
    ASSERT_TRUE(f.lib.render("Hello Привет 日本語", {"_Fonts/Bramko_font", 32}, 0, img));
    // One piece each for Latin, Cyrillic and Han; the spaces between them make no pieces of their
    // own.
    ASSERT_EQ(img.pieces.size(), 3u);
    EXPECT_EQ(img.pieces[0].face, "DejaVuSansCondensed-Bold.ttf");
    EXPECT_EQ(img.pieces[1].script, "Cyrl");
    EXPECT_EQ(img.pieces[2].face, "NotoSansCJK-Bold.ttc");  // the display font takes the bold CJK face
    // Starts below zero so that a first piece at x = 0 passes the strict comparison.
    float lastX = -1;
    for (auto& p : img.pieces) {
        EXPECT_GT(p.box.x, lastX) << p.text;  // left to right, no overlap
        lastX = p.box.x;
        EXPECT_GT(visiblePixels(img, p.box), 30) << p.text;
    }
    // Rows are packed without padding, which the index in visiblePixels relies on.
    EXPECT_EQ(size_t(img.width) * size_t(img.height) * 4, img.rgba.size());
}

TEST(UiText, UnknownFontsAndMissingGlyphsAreReportedOnceAndStillShow) {
    Fonts f;
    log::Capture cap;
    TextImage img;
    EXPECT_TRUE(f.lib.render("abc", {"_Fonts/Nope", 20}, 0, img));
    // A different text with the same unknown font, so the single report can't come merely from
    // drawing the first text again.
    EXPECT_TRUE(f.lib.render("abd", {"_Fonts/Nope", 20}, 0, img));
    EXPECT_EQ(cap.count("no font '_Fonts/Nope'"), 1);
    EXPECT_EQ(img.pieces[0].face, "DejaVuSans.ttf");
    EXPECT_TRUE(f.lib.render("a\U000F0000b", {"default", 20}, 0, img));  // private use: no font has it
    // Text made up only of the missing character still renders, and the second use of the
    // character adds no second report.
    EXPECT_TRUE(f.lib.render("\U000F0000", {"default", 20}, 0, img));
    EXPECT_EQ(cap.count("no font has a glyph for U+F0000"), 1);
    // A map that names a file that is not there falls back to the rest of the chain.
    testing_support::TempDir dir;
    auto map = dir.write("fonts.json", R"({"searchDirs": ["/usr/share/fonts"],
        "fonts": {"default": {"file": "nowhere/Missing.ttf"}},
        "fallback": [{"file": "DejaVuSans.ttf"}]})");
    // A second library, since f already has the game's map; cap is still open and hears this one
    // too.
    FontLibrary lib;
    lib.setMapFile(map);
    EXPECT_TRUE(lib.render("Hi", {"default", 20}, 0, img));
    EXPECT_EQ(img.pieces[0].face, "DejaVuSans.ttf");  // found by its name under the search folder
    EXPECT_TRUE(cap.contains("no font file 'nowhere/Missing.ttf'"));
}

TEST(UiText, CanvasTextsDrawAlignedWithOutlineAndReuseTheirTextures) {
    UiWorld u;
    u.load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Title", "components": [{"type": "UiRect", "sizeDelta": [400, 100]},
          {"type": "Text", "text": "Привет", "font": "_Fonts/Pattaya-Regular", "fontSize": 30,
           "alignment": "LowerRight", "color": [1, 0, 0, 1]},
          {"type": "Outline", "effectColor": [0, 0, 0, 1], "effectDistance": [2, -2]}]}]})");
    auto* text = u.obj("Canvas/Title").getComponent<Text>();
    EXPECT_EQ(text->fontName(), "_Fonts/Pattaya-Regular");
    u.t.w().runFrame(0.02f);
    // The cast is unchecked, so it holds only while the UI system draws through a NullPainter.
    auto& painter = static_cast<NullPainter&>(u.ui->painter());
    // A copy of the list, so q below stays valid when later frames draw again.
    auto quads = painter.quads();
    ASSERT_EQ(quads.size(), 5u);  // four outline copies, then the text
    const auto& q = quads[4];
    EXPECT_EQ(q.color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(quads[0].color, (Color{0, 0, 0, 1}));
    EXPECT_EQ(quads[0].order, q.order);
    Vec2 size = text->preferredSize();
    EXPECT_NEAR(q.screen.width, size.x, 1);
    EXPECT_NEAR(q.screen.xMax(), 600, 1);  // lower right of (200, 250)..(600, 350)
    EXPECT_NEAR(q.screen.yMax(), 350, 1);
    const auto* tex = painter.texture(q.texture);
    ASSERT_NE(tex, nullptr);
    // The texture is as wide as its quad in whole pixels, so the text is drawn unscaled.
    EXPECT_EQ(tex->width, int(q.screen.width));
    // An unchanged text must leave this count as it is on the next frame; making new textures each
    // frame without freeing the old ones would raise it.
    int live = painter.liveTextures();
    u.t.w().runFrame(0.02f);
    EXPECT_EQ(painter.liveTextures(), live);
    text->text = "Пока";
    u.obj("Canvas/Title").getComponent<Outline>()->setEnabled(false);
    u.t.w().runFrame(0.02f);
    // Without the outline's four copies only the text's own quad is left, and the list holds the
    // latest frame alone rather than adding to the five from before.
    EXPECT_EQ(painter.quads().size(), 1u);
}
