// The localization store: switching, the default language, lookups without fallbacks, formatting,
// the store made from its resource, and the refresh of every localized component after a change.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/framework/localization/LocalizedAudio.h"
#include "game/framework/localization/LocalizedSprite.h"
#include "game/framework/localization/LocalizedString.h"
#include "game/framework/localization/R3.h"
#include "tests/framework/localization/LocalizationWorld.h"

using namespace OrvexEngine::Localization;
using l10ntest::LocalizationWorld;
using l10ntest::SceneWith;
using l10ntest::StorePrefab;
using l10ntest::TextObject;

namespace {

// Holds the name of the language last switched to. The preferred default language is stored under
// a different key.
const char* kLanguageKey = "___APPLICATION_LANGUAGE___";

// Gives the LocalizedSprite no type field, and the component then works on the UI Image beside it;
// a SpriteRenderer has to be asked for by type.
std::string ImageObject(const std::string& name, const std::string& key) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "UiRect"}, {"type": "Image"},
      {"type": "LocalizedSprite", "key": ")" +
           key + R"("}]})";
}

}  // namespace

// Loading a scene does not create the store. The first static lookup does: it finds none, makes
// one from the resource, switches it to the default language and writes that language's name.
TEST(Store, ASceneWithoutAStoreMakesOneFromItsResourceInTheDefaultLanguage) {
    LocalizationWorld l;
    l.load();
    EXPECT_EQ(l.storeObject(), nullptr);
    EXPECT_EQ(QuelmLocalization::GetValueOf("hello"), "Hello");
    ASSERT_NE(l.storeObject(), nullptr);
    EXPECT_TRUE(QuelmLocalization::IsInitialized());
    EXPECT_EQ(l.store().getString(kLanguageKey), "English");
    // It outlives the scene and stays the only one.
    l.load("Two");
    l.frames(1);
    EXPECT_EQ(l.w().findAll<QuelmLocalization>().size(), 1u);
    EXPECT_EQ(QuelmLocalization::GetValueOf("bye"), "Bye");
}

TEST(Store, SwitchingWritesTheLanguageRefreshesTextsAndSpritesThenNotifies) {
    LocalizationWorld l(SceneWith(TextObject("Title", "hello", 30) + "," + ImageObject("Logo", "logo")));
    l.load();
    l.frames(3);
    auto& title = l.on<engine::ui::Text>("Canvas/Title");
    auto& logo = l.on<engine::ui::Image>("Canvas/Logo");
    ASSERT_EQ(title.text, "Hello");
    ASSERT_EQ(logo.sprite, "sprites/pics#en");
    std::string seenText, seenSprite;
    // The handler notes what is on show at the moment of the notification. Reading the text and
    // sprite after the call could not tell whether the refresh came before or after it.
    int id = QuelmLocalization::onLanguageChanged.Add([&] {
        seenText = title.text;
        seenSprite = logo.sprite;
    });
    EXPECT_TRUE(QuelmLocalization::ChangeLanguage(Language::Russian));
    // The event is static and the handler refers to locals of this test, so it must come off
    // before they go; a later change would otherwise write through dead references.
    QuelmLocalization::onLanguageChanged.Remove(id);
    EXPECT_EQ(l.store().getString(kLanguageKey), "Russian");
    EXPECT_EQ(seenText, "Привет");
    EXPECT_EQ(seenSprite, "sprites/pics#ru");
}

TEST(Store, AFailedSwitchWritesAndRefreshesNothingAndTheNextLookupFallsBackToTheDefault) {
    LocalizationWorld l(SceneWith(TextObject("Title", "hello", 30)));
    l.load();
    l.frames(3);
    ASSERT_TRUE(QuelmLocalization::ChangeLanguage(Language::Russian));
    auto& title = l.on<engine::ui::Text>("Canvas/Title");
    // A marker: a refresh would overwrite it with the Russian text, so its survival shows that
    // none took place.
    title.text = "changed by hand";
    int raised = 0;
    int id = QuelmLocalization::onLanguageChanged.Add([&] { ++raised; });
    // French is not among the store's languages, which makes the switch fail.
    EXPECT_FALSE(QuelmLocalization::ChangeLanguage(Language::French));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(title.text, "changed by hand");
    EXPECT_EQ(l.store().getString(kLanguageKey), "Russian");
    // The failed switch leaves no current entry even though the stored name is still Russian. That
    // is why the next lookup has to choose a language again.
    EXPECT_EQ(l.storeObject()->CurrentEntry(), nullptr);
    // The locate step makes the default language current again, which refreshes and notifies.
    EXPECT_EQ(QuelmLocalization::GetValueOf("hello"), "Hello");
    EXPECT_EQ(raised, 1);
    // The fallback goes to the default, English, and not to Russian, which was current before the
    // failed switch.
    EXPECT_EQ(title.text, "Hello");
    QuelmLocalization::onLanguageChanged.Remove(id);
}

TEST(Store, ChoosingTheCurrentLanguageAgainRefreshesAgain) {
    LocalizationWorld l;
    l.load();
    // Makes the store before the handler is added, so the notification for its first language
    // cannot enter the count.
    ASSERT_TRUE(QuelmLocalization::LoadIfNotInScene());
    int raised = 0;
    int id = QuelmLocalization::onLanguageChanged.Add([&] { ++raised; });
    EXPECT_TRUE(QuelmLocalization::ChangeLanguage(Language::English));
    EXPECT_TRUE(QuelmLocalization::ChangeLanguage(Language::English));
    EXPECT_EQ(raised, 2);
    QuelmLocalization::onLanguageChanged.Remove(id);
}

// A stored name must match exactly, including case: "russian" is treated like the unknown
// "Klingon" and gives English.
TEST(Store, TheDefaultLanguageIsTheStoredOneAndEnglishOtherwise) {
    struct Case {
        const char* stored;  // null: nothing stored
        const char* expectHello;
    };
    for (const Case& c : {Case{nullptr, "Hello"}, Case{"Russian", "Привет"}, Case{"russian", "Hello"},
                          Case{"Klingon", "Hello"}}) {
        LocalizationWorld l;
        // Has to be set before the first lookup, since that is when the store is made and picks
        // its language.
        if (c.stored) l.store().setString("___DEFAULT_LANGUAGE_PREF___", c.stored);
        l.load();
        EXPECT_EQ(QuelmLocalization::GetValueOf("hello"), c.expectHello) << (c.stored ? c.stored : "(none)");
    }
}

// A missing string gives an empty optional and a missing sprite a null pointer, so callers have to
// handle absence themselves. The check runs both ways: English lacks ru_only and Russian lacks
// bye.
TEST(Store, LookupsHaveNoFallbackToAnotherLanguageOrToTheKey) {
    LocalizationWorld l;
    l.load();
    EXPECT_EQ(QuelmLocalization::GetValueOf("ru_only"), std::nullopt);
    EXPECT_EQ(QuelmLocalization::GetValueOf("nothing"), std::nullopt);
    EXPECT_EQ(QuelmLocalization::GetSprite("nothing"), nullptr);
    ASSERT_TRUE(QuelmLocalization::ChangeLanguage(Language::Russian));
    EXPECT_EQ(QuelmLocalization::GetValueOf("bye"), std::nullopt);
    EXPECT_EQ(QuelmLocalization::GetValueOf("ru_only"), "Только");
}

// Too few arguments leave the rest of the placeholders in the text, and surplus ones are ignored.
// An entry whose text is empty counts as absent here, with the same result as an unknown key.
TEST(Store, FormattingFillsNumberedPlaceholdersAndKeepsThoseWithoutArguments) {
    LocalizationWorld l;
    l.load();
    EXPECT_EQ(QuelmLocalization::GetFormatedValueOf("count", {3, 5}), "3 of 5");
    EXPECT_EQ(QuelmLocalization::GetFormatedValueOf("count", {3}), "3 of {1}");
    EXPECT_EQ(QuelmLocalization::GetFormatedValueOf("count", {}), "{0} of {1}");
    EXPECT_EQ(QuelmLocalization::GetFormatedValueOf("hello", {1, 2}), "Hello");
    EXPECT_EQ(QuelmLocalization::GetFormatedValueOf("empty", {1}), std::nullopt);
    EXPECT_EQ(QuelmLocalization::GetFormatedValueOf("nothing", {1}), std::nullopt);
    EXPECT_EQ(R3::strings::_1.key(), "_1");
}

// Malformed text must come back as it was written and not throw, because translations are data.
// That covers lone braces, names, negative numbers, an index too large for an integer and a format
// that does not suit its argument.
TEST(TextFormat, EveryPlaceholderShapeIsFilledOrKeptAsWritten) {
    struct Case {
        const char* text;
        std::vector<FormatArg> args;
        const char* expect;
    };
    // Some results worth tracing: ">3" pads 7 to three places, giving two spaces and the digit;
    // 2.25 is exactly halfway at one decimal and rounds to the even 2.2; doubled braces come out
    // single and their content is not filled.
    const Case cases[] = {
        {"{0} and {0}", {std::string("x")}, "x and x"},
        {"{1}{0}", {1, 2}, "21"},
        {"{0:>3}|", {7}, "  7|"},
        {"{0:.1f}", {2.25}, "2.2"},
        {"{0:d}", {std::string("text")}, "{0:d}"},  // a format that does not suit its argument
        {"{{0}} {0}", {5}, "{0} 5"},
        {"{", {}, "{"},
        {"}", {}, "}"},
        {"{0", {1}, "{0"},
        {"{x} {}", {1}, "{x} {}"},
        {"{99999999999999999999}", {1}, "{99999999999999999999}"},
        {"{-1}", {1}, "{-1}"},
        {"Привет, {0}!", {std::string("Брамко")}, "Привет, Брамко!"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatNumbered(c.text, c.args), c.expect) << c.text;
}

// Keys may repeat and are compared with case. Reading and setting both stop at the first match, so
// the second "k" is neither returned nor changed, and a key that is not found is added at the end.
TEST(Store, TheFirstOfTwoEntriesWithOneKeyAnswersAndIsTheOneSet) {
    LocalizedLanguage lang(std::vector<OrvexEngine::Utils::StringKV>{{"k", "first"}, {"k", "second"}});
    EXPECT_EQ(lang.GetString("k"), "first");
    EXPECT_EQ(lang.GetString("K"), std::nullopt);
    lang.SetString("k", "changed");
    EXPECT_EQ(lang.LocalizedStrings()[0].Value(), "changed");
    EXPECT_EQ(lang.LocalizedStrings()[1].Value(), "second");
    lang.SetString("new", "added");
    EXPECT_EQ(lang.LocalizedStrings().back().Key(), "new");
}

// Setting the language fills in a name and a code only where none was authored.
TEST(Store, ALanguageEntryNamesItselfAndItsCodeUnlessAuthored) {
    LocalizedLanguage lang;
    lang.SetLanguage(Language::Indonesian, nullptr);
    EXPECT_EQ(lang.LanguageName(), "Indonesian");
    // The code for Indonesian is "in", not "id", so anything matched against these codes has to
    // use the same form.
    EXPECT_EQ(lang.LanguageCode(), "in");
    EXPECT_EQ(lang.ToString(), "Indonesian");
    LocalizedLanguage authored;
    // An empty string assigned here differs from a field left alone: the unset code above is
    // filled in, this one is not.
    authored.m_languageName = "";
    authored.m_languageCode = "";
    authored.SetLanguage(Language::Thai, nullptr);
    EXPECT_EQ(authored.LanguageName(), "Thai");  // an empty name is not a name
    EXPECT_EQ(authored.LanguageCode(), "");      // an empty code is kept
    EXPECT_EQ(FlagPath(Language::Japanese), "flags/japanese_flag");
    EXPECT_EQ(FlagPath(Language::English), "flags/english_flag");
}

// Each call counts one step, so the first of 4 gives 1 / 4 = 0.25. The fourth reaches the total,
// which clears the flag and puts the progress back to 0, not 1, while the step counter stays at 4.
TEST(Store, TranslationProgressCountsStepsAndEndsAtTheTotal) {
    LocalizedLanguage lang;
    lang.isBeingAutoTranslated = true;
    lang.UpdateTranslationProgress(4);
    EXPECT_FLOAT_EQ(lang.translationProgress, 0.25f);
    for (int i = 0; i < 3; ++i) lang.UpdateTranslationProgress(4);
    EXPECT_FALSE(lang.isBeingAutoTranslated);
    EXPECT_EQ(lang.translationProgress, 0);
    EXPECT_EQ(lang.translationStep, 4);
}

TEST(Store, AuthoringOperationsReplaceAddAndTrimTables) {
    LocalizationWorld l;
    l.load();
    // storeObject returns null until the store has been located, so this must come before the
    // dereference below.
    ASSERT_TRUE(QuelmLocalization::LoadIfNotInScene());
    QuelmLocalization& s = *l.storeObject();
    LocalizedLanguage ru(std::vector<OrvexEngine::Utils::StringKV>{{"hello", "Здравствуйте"}});
    ru.SetLanguage(Language::Russian, nullptr);
    // Russian is already there, so its strings are replaced in place: the count stays 2 and the
    // index stays 1.
    s.ReplaceLocalizedLanguage(ru);
    EXPECT_EQ(s.LanguageCount(), 2);
    EXPECT_EQ(s.LocalizedLanguages()[1].GetString("hello"), "Здравствуйте");
    EXPECT_EQ(s.LocalizedLanguages()[1].GetSprite("logo")->path, "sprites/pics#ru");  // sprites stay
    LocalizedLanguage fr(std::vector<OrvexEngine::Utils::StringKV>{{"hello", "Bonjour"}});
    fr.SetLanguage(Language::French, nullptr);
    // French is new to the store, so the same call adds an entry and the count becomes 3.
    s.ReplaceLocalizedLanguage(fr);
    EXPECT_EQ(s.LanguageCount(), 3);
    EXPECT_TRUE(s.HasLanguage(Language::French));
    EXPECT_FALSE(s.HasLanguage(Language::Thai));
    // Validate drops the strings whose keys are not listed. The English table had hello, bye,
    // count and empty, so two remain, and their order comes from the table and not from this list.
    s.StringKeys() = {"bye", "hello"};
    s.Validate();
    ASSERT_EQ(s.LocalizedLanguages()[0].LocalizedStrings().size(), 2u);
    EXPECT_EQ(s.LocalizedLanguages()[0].LocalizedStrings()[0].Key(), "hello");  // table order kept
    EXPECT_EQ(s.GetStringMaxRange(), 2);
    EXPECT_EQ(s.Keys().size(), 3u);
}

TEST(Store, WithoutItsResourceTheLocateStepReportsAndLookupsAnswerNothing) {
    // The empty second argument means that no resource file is written.
    LocalizationWorld l(SceneWith(""), "");
    l.load();
    engine::log::Capture log;
    EXPECT_FALSE(QuelmLocalization::LoadIfNotInScene());
    EXPECT_TRUE(log.contains("There is not QuelmLocalization prefab in resources folders ! "));
    // Reporting asked for the store, which made an empty one; the next locate step finds it.
    EXPECT_TRUE(QuelmLocalization::LoadIfNotInScene());
    EXPECT_EQ(QuelmLocalization::GetValueOf("hello"), std::nullopt);
}

// Each half has a world of its own, so the store made in the first cannot satisfy the locate step
// of the second.
TEST(Store, AResourceWithoutLanguagesOrWithoutTheDefaultOneIsReported) {
    {
        // "[]" is not an empty string, so it is used as the list of languages; an empty argument
        // would bring back the standard tables.
        LocalizationWorld l(SceneWith(""), StorePrefab("[]"));
        l.load();
        engine::log::Capture log;
        EXPECT_FALSE(QuelmLocalization::LoadIfNotInScene());
        EXPECT_TRUE(log.contains("QuelmLocalization is not Setup ! "));
    }
    {
        // Nothing is stored as the default language, so English is wanted, and this list has only
        // Russian.
        LocalizationWorld l(SceneWith(""), StorePrefab(R"([{"m_language": "Russian"}])"));
        l.load();
        engine::log::Capture log;
        EXPECT_FALSE(QuelmLocalization::LoadIfNotInScene());
        EXPECT_TRUE(log.contains("English language is not register in QuelmLocalization !"));
    }
}

TEST(Store, LoadingTheNextSceneNeedsOneAndWaitsItsDelay) {
    LocalizationWorld l;
    l.load();
    ASSERT_TRUE(QuelmLocalization::LoadIfNotInScene());
    QuelmLocalization::LoadNextLevel();
    // 140 frames stay within the 3 s delay and the 20 after them go past it. The loop also stops
    // as soon as the scene changes, so a load that comes too early fails the next check.
    for (int i = 0; i < 140 && l.w().activeScene().name == "One"; ++i) l.frames(1);
    EXPECT_EQ(l.w().activeScene().name, "One") << "loaded before its 3 s";
    l.frames(20);
    EXPECT_EQ(l.w().activeScene().name, "Two");
    // A default Scene stands for no scene at all; the call then reports this instead of starting a
    // load.
    l.storeObject()->m_nextScene = OrvexEngine::Scene();
    engine::log::Capture log;
    QuelmLocalization::LoadNextLevel();
    EXPECT_TRUE(log.contains("There is no specifed scene to load"));
}

TEST(R3Keys, ThirtyEightStringKeysInTheirDeclaredOrderAndNoOthers) {
    std::string joined;
    // Joins the keys with commas in list order to compare them with the Names text, so a key added
    // to one must be added to the other at the same place.
    for (const QuelmString* k : R3::strings::All()) joined += (joined.empty() ? "" : ",") + k->key();
    EXPECT_EQ(joined, R3::strings::Names);
    EXPECT_EQ(R3::strings::All().size(), 38u);
    // The declared order is not the numeric one: _19 comes before _18, and sorting the list would
    // break this.
    EXPECT_EQ(R3::strings::All()[17]->key(), "_19");
    EXPECT_EQ(R3::strings::All()[18]->key(), "_18");
    EXPECT_STREQ(R3::audios::Names, "");
    EXPECT_STREQ(R3::sprites::Names, "");
}
