// The localized text, sprite and audio components: what they show, the font switch by language, and
// the registries that a language change walks.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/framework/localization/LocalizedAudio.h"
#include "game/framework/localization/LocalizedSprite.h"
#include "game/framework/localization/LocalizedString.h"
#include "tests/audio/WavWriter.h"
#include "tests/framework/localization/LocalizationWorld.h"

using namespace OrvexEngine::Localization;
using l10ntest::LocalizationWorld;
using l10ntest::SceneWith;
using l10ntest::TextObject;

namespace {

// Holds copies, so a snapshot taken in one language stays as it was after the next change.
struct Shown {
    int size;
    std::string font;
    float height;
};

// The object needs both a Text and a UiRect, since the lookup throws when either is missing.
Shown shown(LocalizationWorld& l, const std::string& path) {
    auto& t = l.on<engine::ui::Text>(path);
    return {t.fontSize, t.fontName(), l.on<engine::ui::UiRect>(path).anchoredPosition().y};
}

}  // namespace

// The text is authored at size 30 and height 100. English shows it at 16 and 95, Russian at the
// authored values. Both must be worked out from the authored baseline: if the 5 units were taken
// off the height last shown, a second return to English would give 90, which is what the three
// rounds would reveal.
TEST(FontSwitch, SizeAndFontFollowTheLanguageFromOneBaselineWithoutDrift) {
    LocalizationWorld l(SceneWith(TextObject("Title", "hello", 30)));
    l.load();
    // The frames let the component start, which fills in the text and registers it for later
    // language changes.
    l.frames(3);
    Shown en = shown(l, "Canvas/Title");
    EXPECT_EQ(en.size, 16);
    EXPECT_EQ(en.font, "_Fonts/Bramko_font");
    EXPECT_FLOAT_EQ(en.height, 95);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(QuelmLocalization::ChangeLanguage(Language::Russian));
        Shown ru = shown(l, "Canvas/Title");
        EXPECT_EQ(ru.size, 30);
        EXPECT_EQ(ru.font, "_Fonts/Pattaya-Regular");
        EXPECT_FLOAT_EQ(ru.height, 100);
        ASSERT_TRUE(QuelmLocalization::ChangeLanguage(Language::English));
        Shown back = shown(l, "Canvas/Title");
        EXPECT_EQ(back.size, 16);
        EXPECT_FLOAT_EQ(back.height, 95);
    }
}

// The English cases sit at the edges of the size bands: 41 and 60 lose 20, 21 and 39 lose 14, 14
// and 20 lose 7, 9 and 12 lose 5, while 40, 13 and 8 stay as they are. An empty language and
// French give the same 16 for 30 as the English title does, and the Japanese, Thai and Chinese
// cases lose 2. A change to a band's limits has to be checked on both sides of the edge.
TEST(FontSwitch, TheSizeTableByLanguage) {
    struct Case {
        const char* language;
        int authored;
        int expect;
    };
    const Case cases[] = {
        {"English", 41, 21}, {"English", 60, 40},  {"English", 40, 40}, {"English", 39, 25},
        {"English", 21, 7},  {"English", 20, 13},  {"English", 14, 7},  {"English", 13, 13},
        {"English", 12, 7},  {"English", 9, 4},    {"English", 8, 8},   {"", 30, 16},
        {"French", 30, 16},  {"Japanese", 20, 18}, {"Thai", 40, 38},    {"Chinese", 13, 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LocalizedString::SizeFor(c.language, c.authored, c.authored), c.expect)
            << c.language << " " << c.authored;
}

// 40 and 13 lie between the bands of the English table, so no reduction applies to them. Going to
// Russian and back must not treat them as reduced sizes and enlarge them.
TEST(FontSwitch, SizesTheTableLeavesAloneKeepTheirSizeThroughRussian) {
    LocalizationWorld l(
        SceneWith(TextObject("Forty", "hello", 40) + "," + TextObject("Thirteen", "hello", 13)));
    l.load();
    l.frames(3);
    // Both languages come up twice, so the second pass starts from texts that have already been
    // switched.
    for (Language lang : {Language::Russian, Language::English, Language::Russian, Language::English}) {
        ASSERT_TRUE(QuelmLocalization::ChangeLanguage(lang));
        EXPECT_EQ(shown(l, "Canvas/Forty").size, 40);
        EXPECT_EQ(shown(l, "Canvas/Thirteen").size, 13);
    }
}

// The key is only in the Russian table. In English the component still overwrites the authored
// text, with an empty one, and shows neither the key nor the old words; the switch to Russian then
// fills it in.
TEST(LocalizedText, AKeyTheLanguageLacksShowsAnEmptyText) {
    LocalizationWorld l(SceneWith(TextObject("Missing", "ru_only", 30)));
    l.load();
    l.frames(3);
    EXPECT_EQ(l.on<engine::ui::Text>("Canvas/Missing").text, "");
    ASSERT_TRUE(QuelmLocalization::ChangeLanguage(Language::Russian));
    EXPECT_EQ(l.on<engine::ui::Text>("Canvas/Missing").text, "Только");
}

// The TextMesh type keeps the component away from size and height. A UI text authored with the
// same 30 and 100 would show 16 and 95 in English; here only the words change.
TEST(LocalizedText, AWorldTextShowsItsKeyAndKeepsItsAuthoredLook) {
    LocalizationWorld l(
        R"({"objects": [{"name": "Sign", "components": [{"type": "Canvas", "renderMode": "World"}],
      "children": [{"name": "Label", "transform": {"position": [0, 100]}, "components": [
        {"type": "UiRect"}, {"type": "Text", "fontSize": 30},
        {"type": "LocalizedString", "fields": {"type": "TextMesh"}, "key": "hello"}]}]}]})");
    l.load();
    l.frames(3);
    Shown s = shown(l, "Sign/Label");
    EXPECT_EQ(l.on<engine::ui::Text>("Sign/Label").text, "Hello");
    EXPECT_EQ(s.size, 30);
    EXPECT_FLOAT_EQ(s.height, 100);
}

TEST(LocalizedText, WithoutATextItReportsAndNeverRegisters) {
    LocalizationWorld l(SceneWith(R"({"name": "Bare", "components": [{"type": "UiRect"},
      {"type": "LocalizedString", "key": "hello"}]})"));
    // The capture has to exist before the scene loads, because the report comes while the
    // component starts.
    engine::log::Capture log;
    l.load();
    l.frames(3);
    EXPECT_TRUE(log.contains("There is no UI Text component attached to the gameobject: Bare"));
    // A later text on the object is not reached by a change: the component never registered.
    auto& o = l.game->obj("Canvas/Bare");
    // Added after the component has already given up. If the component were in the registry, the
    // change below would write the Russian text here.
    auto* text = o.addComponent<engine::ui::Text>();
    ASSERT_TRUE(QuelmLocalization::LoadIfNotInScene());  // it stopped before asking for the store
    ASSERT_TRUE(QuelmLocalization::ChangeLanguage(Language::Russian));
    EXPECT_EQ(text->text, "");
}

// Poster is the control: it has its renderer from the beginning and follows the change to Russian.
// Sign gets a renderer only after its component has reported the lack of one, so that renderer
// stays without a sprite through the same change.
TEST(LocalizedSpriteTest, ARendererKindWithoutARendererReportsAndNeverRegisters) {
    LocalizationWorld l(R"({"objects": [{"name": "Sign", "components": [
        {"type": "LocalizedSprite", "fields": {"type": "SpriteRenderer"}, "key": "logo"}]},
      {"name": "Poster", "components": [{"type": "SpriteRenderer"},
        {"type": "LocalizedSprite", "fields": {"type": "SpriteRenderer"}, "key": "logo"}]}]})");
    engine::log::Capture log;
    l.load();
    l.frames(3);
    EXPECT_TRUE(log.contains("There is no SpriteRenderer component attached to the gameobject: Sign"));
    auto& poster = l.on<engine::render::SpriteRenderer>("Poster");
    ASSERT_TRUE(poster.sprite());
    EXPECT_EQ(poster.sprite()->path, "sprites/pics#en");
    auto* late = l.game->obj("Sign").addComponent<engine::render::SpriteRenderer>();
    ASSERT_TRUE(QuelmLocalization::ChangeLanguage(Language::Russian));
    EXPECT_EQ(poster.sprite()->path, "sprites/pics#ru");
    EXPECT_FALSE(late->sprite());
}

// A and B live in scene One and C in scene Two. Once Two is loaded, the change to English must
// walk the registry without touching A or B, whose objects went with their scene, and still reach
// C.
TEST(Registries, AChangeReachesEveryRegisteredComponentAndSkipsThoseOfAGoneScene) {
    LocalizationWorld l(SceneWith(TextObject("A", "hello", 30) + "," + TextObject("B", "hello", 30)),
                        l10ntest::StorePrefab(), SceneWith(TextObject("C", "hello", 30)));
    l.load();
    l.frames(3);
    ASSERT_TRUE(QuelmLocalization::ChangeLanguage(Language::Russian));
    EXPECT_EQ(l.on<engine::ui::Text>("Canvas/A").text, "Привет");
    EXPECT_EQ(l.on<engine::ui::Text>("Canvas/B").text, "Привет");
    l.load("Two");
    l.frames(3);
    EXPECT_EQ(l.on<engine::ui::Text>("Canvas/C").text, "Привет");  // its start fills it in
    ASSERT_TRUE(QuelmLocalization::ChangeLanguage(Language::English));
    EXPECT_EQ(l.on<engine::ui::Text>("Canvas/C").text, "Hello");
}

// Voice names a key that exists only as a string, and Mute has no key at all; the two cases are
// reported with different messages.
TEST(LocalizedAudioTest, AMissingKeyOrClipIsReportedAndNothingPlays) {
    LocalizationWorld l(
        R"({"objects": [{"name": "Voice", "components": [{"type": "LocalizedAudio", "key": "hello"}]},
      {"name": "Mute", "components": [{"type": "LocalizedAudio"}]}]})");
    l.load();
    l.frames(1);
    engine::log::Capture log;
    l.on<LocalizedAudio>("Voice").Play();
    // The key follows the message with no space between, so the expected text has to match that
    // exactly.
    EXPECT_TRUE(log.contains("There is not localized audio with the  keyhello"));
    l.on<LocalizedAudio>("Mute").Play();
    EXPECT_TRUE(log.contains("This audio key is null"));
    EXPECT_EQ(l.w().find("MyAudioPlayer"), nullptr);
}

TEST(LocalizedAudioTest, AClipTheLanguageHasPlaysOnceAtTheOrigin) {
    std::string languages = R"([{"m_language": "English", "m_localizedAudio": [["voice", "audio/beep.wav"]]},
                                {"m_language": "Russian"}])";
    LocalizationWorld l(R"({"objects": [{"name": "Voice", "transform": {"position": [5, 3]},
      "components": [{"type": "LocalizedAudio", "key": "voice"}]}]})",
                        l10ntest::StorePrefab(languages));
    // 2205 samples at 22050 a second on one channel last 0.1 s.
    l.dir.write("content/audio/beep.wav", audio_test::wav(std::vector<float>(2205, 0.5f), 1, 22050, 16));
    l.load();
    l.frames(1);
    auto& voice = l.on<LocalizedAudio>("Voice");
    voice.Play();
    ASSERT_TRUE(voice.clip);
    engine::GameObject* sound = l.w().find("PointSound");
    ASSERT_NE(sound, nullptr);
    // The Voice object stands at 5, 3, so a source at zero shows that its position is not used.
    EXPECT_EQ(sound->transform().position(), (engine::Vec3{0, 0, 0}));
    l.frames(10);  // 0.1 s of sound, then the temporary source goes
    EXPECT_EQ(l.w().find("PointSound"), nullptr);
    ASSERT_TRUE(QuelmLocalization::ChangeLanguage(Language::Russian));
    engine::log::Capture log;
    voice.Play();
    // A failed lookup also clears the clip found earlier, so the English sound is not left behind
    // after the switch to Russian.
    EXPECT_FALSE(voice.clip);
    EXPECT_TRUE(log.contains("There is not localized audio with the  keyvoice"));
}
