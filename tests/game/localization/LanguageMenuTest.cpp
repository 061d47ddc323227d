// The language menu and the small per-language scene details: the dropdown's fixed index table, the
// saved index applied at every start and scene load, the gamepad cycle, and the texts and images that
// follow the stored language.
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/core/Orvex.h"
#include "game/localization/My_Localization_Dropdown.h"
#include "game/localization/My_Text_OneChar.h"
#include "tests/framework/localization/LocalizationWorld.h"

using namespace OrvexEngine::Localization;
using bramko::My_Localization_Dropdown;
using l10ntest::LocalizationWorld;
using l10ntest::SceneWith;
using l10ntest::StorePrefab;
using l10ntest::TextObject;

namespace {

// The store keeps the current language here by name; the tests read it and also write it before
// loading, to act as an earlier session.
const char* kLanguageKey = "___APPLICATION_LANGUAGE___";

// Every offered language with "hello" in its own name, so a test sees which one is current.
std::string AllOffered() {
    // The first entry opens the array and each later one starts with a comma, giving
    // [{"m_language": "English", "m_localizedStrings": [["hello", "English"]]}, and so on.
    std::string list;
    for (Language l : My_Localization_Dropdown::Items())
        list += std::string(list.empty() ? "[" : ",") + R"({"m_language": ")" + ToString(l) +
                R"(", "m_localizedStrings": [["hello", ")" + ToString(l) + R"("]]})";
    return list + "]";
}

// The quoted names follow the order of Items(), so the position of an option in the dropdown is
// the index that the menu saves.
std::string Options() {
    std::string list;
    for (Language l : My_Localization_Dropdown::Items())
        list += std::string(list.empty() ? "" : ",") + "\"" + ToString(l) + "\"";
    return list;
}

// A language panel with the dropdown, and the menu controller beside the canvas.
std::string MenuScene(bool panelShown = true, const std::string& more = "") {
    // The controller sits outside the canvas, so it still runs when the panel is inactive.
    // Anything in more becomes a further child of the canvas; the comma is added only when there
    // is something to separate.
    return SceneWith(R"({"name": "Panel", "active": )" + std::string(panelShown ? "true" : "false") +
                         R"(, "components": [{"type": "UiRect"}], "children": [
        {"name": "Languages", "components": [{"type": "UiRect", "sizeDelta": [300, 50]}, {"type": "Image"},
          {"type": "Dropdown", "options": [)" +
                         Options() + R"(]}, {"type": "My_Loc"}]}]})" + (more.empty() ? "" : "," + more),
                     R"({"name": "Menu", "components": [{"type": "My_Localization_Dropdown",
        "localization_panel": {"ref": "Canvas/Panel"}}]})");
}

// The same scene text is passed twice, so the scene "Two" has a menu as well. Building the struct
// does not load a scene: tests call load() themselves and can fill the store first.
struct Menu : LocalizationWorld {
    explicit Menu(const std::string& scene = MenuScene())
        : LocalizationWorld(scene, StorePrefab(AllOffered()), scene) {}
    // Looks the dropdown up by path on each call, so it stays right after a scene load has
    // replaced the objects.
    engine::ui::Dropdown& dropdown() { return on<engine::ui::Dropdown>("Canvas/Panel/Languages"); }
    std::string current() { return QuelmLocalization::GetValueOf("hello").value_or("(none)"); }
    void pad(bool down) {
        std::string error;
        ASSERT_TRUE(game->input().feedScripted("button", {{"button", "PadX"}, {"down", down}}, "test", error))
            << error;
    }
    // The button is down for one frame and up for one, so repeated calls are separate presses.
    void pressPad() {
        pad(true);
        frames(1);
        pad(false);
        frames(1);
    }
};

}  // namespace

// The index is what gets saved, so moving an entry would turn a player's stored choice into
// another language. It must not be cast to Language either: index 11 is Czech, while the enum
// value 11 is Bengali.
TEST(LanguageMenu, TheItemIndexTableIsFixedAndDepartsFromTheValuesFromElevenOn) {
    const std::pair<int, Language> table[] = {
        {0, Language::English},    {1, Language::French},   {2, Language::Spanish},
        {3, Language::Italian},    {4, Language::German},   {5, Language::Korean},
        {6, Language::Chinese},    {7, Language::Japanese}, {8, Language::Russian},
        {9, Language::Portuguese}, {10, Language::Polish},  {11, Language::Czech},
        {12, Language::Danish},    {13, Language::Finnish}, {14, Language::Hungarian},
        {15, Language::Dutch},     {16, Language::Swedish}, {17, Language::Thai},
        {18, Language::Turkish}};
    for (auto [index, language] : table)
        EXPECT_EQ(My_Localization_Dropdown::LanguageOf(index), language) << index;
    // The valid range is 0 to 18; the first index past either end gives no language.
    EXPECT_EQ(My_Localization_Dropdown::LanguageOf(19), std::nullopt);
    EXPECT_EQ(My_Localization_Dropdown::LanguageOf(-1), std::nullopt);
}

TEST(LanguageMenu, AtTheVeryFirstStartEnglishIsAppliedAndSaved) {
    Menu m;
    m.load();
    m.frames(2);
    // The default of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(m.store().getInt("_Dropdown", -1), 0);
    EXPECT_EQ(m.store().getString(kLanguageKey), "English");
}

// The saved index outranks the stored language: whatever the store was switched to in between,
// each scene load applies the index again.
TEST(LanguageMenu, ASavedIndexIsAppliedAtStartAndAfterEverySceneLoad) {
    Menu m;
    m.store().setInt("_Dropdown", 11);
    m.load();
    m.frames(2);
    EXPECT_EQ(m.current(), "Czech");  // not Bengali, whose value is 11
    EXPECT_EQ(m.dropdown().value(), 11);
    // Someone switches the store behind the menu's back; the next scene load puts the saved one back.
    ASSERT_TRUE(QuelmLocalization::ChangeLanguage(Language::Thai));
    m.load("Two");
    m.frames(2);
    EXPECT_EQ(m.current(), "Czech");
}

TEST(LanguageMenu, PickingAnItemSwitchesAndSavesIt) {
    Menu m;
    m.load();
    m.frames(2);
    m.dropdown().setValue(17);
    // Checked without running a frame: the pick switches the language and saves both keys inside
    // setValue.
    EXPECT_EQ(m.current(), "Thai");
    EXPECT_EQ(m.store().getInt("_Dropdown"), 17);
    EXPECT_EQ(m.store().getString(kLanguageKey), "Thai");
}

TEST(LanguageMenu, AStoredIndexOfNineteenOrMoreChangesNothingAndIsStoredBack) {
    // 19 is the first index without a language, 25 one further out.
    for (int saved : {19, 25}) {
        // No dropdown in this scene: the controller keeps the saved index as it is.
        LocalizationWorld m(
            R"({"objects": [{"name": "Menu", "components": [{"type": "My_Localization_Dropdown"}]}]})",
            StorePrefab(AllOffered()));
        m.store().setInt("_Dropdown", saved);
        // Polish has index 10, so it can come from neither the saved index nor the English
        // default; finding it afterwards shows that the language was left alone.
        m.store().setString(kLanguageKey, "Polish");
        m.load();
        m.frames(2);
        EXPECT_EQ(m.store().getInt("_Dropdown"), saved);
        EXPECT_EQ(m.store().getString(kLanguageKey), "Polish");
    }
}

// Starting at 17 (Thai), the first press gives 18 (Turkish) and the second wraps to 0 (English),
// which is saved too.
TEST(LanguageMenu, GamepadButtonTwoCyclesThroughAllNineteenAndWrapsToEnglish) {
    Menu m;
    m.store().setInt("_Dropdown", 17);
    m.load();
    m.frames(2);
    m.pressPad();
    EXPECT_EQ(m.current(), "Turkish");
    m.pressPad();
    EXPECT_EQ(m.current(), "English");
    EXPECT_EQ(m.store().getInt("_Dropdown"), 0);
    std::vector<std::string> seen;
    // Nineteen presses from English go once round the whole list: French at index 1 comes first
    // and English last. The set then shows that no language came twice.
    for (int i = 0; i < 19; ++i) {
        m.pressPad();
        seen.push_back(m.current());
    }
    EXPECT_EQ(seen.front(), "French");
    EXPECT_EQ(seen.back(), "English");
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), 19u);
}

// The controller fills the dropdown and listens to it even while the panel is hidden, but the
// gamepad counts only while the panel is shown.
TEST(LanguageMenu, AHiddenPanelShowsTheSavedChoiceAndHearsPicksOnceOpenedButNotTheGamepad) {
    Menu m(MenuScene(false));
    m.store().setInt("_Dropdown", 8);
    m.load();
    m.frames(2);
    EXPECT_EQ(m.dropdown().value(), 8);
    m.pressPad();
    m.pressPad();
    // Had the two presses been heard, the index would now be 10.
    EXPECT_EQ(m.store().getInt("_Dropdown"), 8);
    EXPECT_EQ(m.current(), "Russian");
    m.w().findPath("Canvas/Panel")->setActive(true);
    // No frame runs between opening the panel and this pick, so the menu must already be
    // listening.
    m.dropdown().setValue(5);
    EXPECT_EQ(m.current(), "Korean");
    EXPECT_EQ(m.store().getInt("_Dropdown"), 5);
}

// Uses one text of size 30 and one of size 12: in English _Resize leaves the large one as it is,
// in Russian it takes 4 off the large one and nothing off the small one.
TEST(LanguageMenu, ResizeShrinksLargeTextsOnlyInRussian) {
    Menu m(MenuScene(true, TextObject("Big", "hello", 30) + "," + TextObject("Small", "hello", 12)));
    m.load();
    m.frames(3);
    auto& menu = m.on<My_Localization_Dropdown>("Menu");
    int big = m.on<engine::ui::Text>("Canvas/Big").fontSize;
    menu._Resize();
    EXPECT_EQ(m.on<engine::ui::Text>("Canvas/Big").fontSize, big);
    m.dropdown().setValue(8);
    // Measured again after the switch, because changing the language may itself change the size;
    // the 4 is counted from this value, not from the authored 30.
    big = m.on<engine::ui::Text>("Canvas/Big").fontSize;
    int small = m.on<engine::ui::Text>("Canvas/Small").fontSize;
    menu._Resize();
    EXPECT_EQ(m.on<engine::ui::Text>("Canvas/Big").fontSize, big - 4);
    EXPECT_EQ(m.on<engine::ui::Text>("Canvas/Small").fontSize, small);
}

TEST(LanguageMenu, AFlagSwitchesAndMayLoadTheNextScene) {
    LocalizationWorld m(SceneWith(R"({"name": "Ru", "components": [{"type": "UiRect"}, {"type": "Image"},
        {"type": "Button"}, {"type": "Flag", "language": "Russian", "loadNextLevel": true}]})"));
    m.load();
    m.frames(2);
    ASSERT_TRUE(engine::ui::UiSystem::of(&m.w())->click(m.game->obj("Canvas/Ru")));
    // The language is stored at the click, well before the next scene is loaded.
    EXPECT_EQ(m.store().getString(kLanguageKey), "Russian");
    // At 0.02 s a frame this is 3.2 s, just past the wait.
    m.frames(160);  // the store's 3 s, in real time
    EXPECT_EQ(m.w().activeScene().name, "Two");
}

// Nothing is stored before the load, so this is the state before any choice: the label falls back
// to "Eng", the logo is transparent with its child shown instead, and the note keeps its authored
// colour.
TEST(LanguageDetails, BeforeAnyChoiceTheLabelSaysEngAndTheEnglishOnlyPartsKnowItIsNotEnglish) {
    LocalizationWorld m(SceneWith(R"(
      {"name": "Current", "components": [{"type": "UiRect"}, {"type": "Text"}, {"type": "My_Translate_Curr_Lang"}]},
      {"name": "Logo", "components": [{"type": "UiRect"}, {"type": "Image"},
        {"type": "My_Localization_ImageOff_BramkoSkarn"}],
       "children": [{"name": "Other", "active": false, "components": [{"type": "UiRect"}]}]},
      {"name": "Note", "components": [{"type": "UiRect"}, {"type": "Text", "color": [0.5, 0.25, 1, 1]},
        {"type": "My_Localization_TextOff_BramkoSkarn"}]})"));
    m.load();
    m.frames(20);
    EXPECT_EQ(m.on<engine::ui::Text>("Canvas/Current").text, "Eng");
    EXPECT_EQ(m.on<engine::ui::Image>("Canvas/Logo").color.a, 0);
    EXPECT_TRUE(m.w().findPath("Canvas/Logo/Other")->activeSelf());
    EXPECT_EQ(m.on<engine::ui::Text>("Canvas/Note").color, (engine::Color{0.5f, 0.25f, 1, 1}));
    // English chosen: within 2 s the image is back and its stand-in gone; the label reads it within 1 s.
    ASSERT_TRUE(QuelmLocalization::ChangeLanguage(Language::English));
    // 101 frames of 0.02 s make 2.02 s, enough for both the image's and the label's delay.
    m.frames(101);
    EXPECT_EQ(m.on<engine::ui::Text>("Canvas/Current").text, "English");
    EXPECT_EQ(m.on<engine::ui::Image>("Canvas/Logo").color.a, 1);
    EXPECT_FALSE(m.w().findPath("Canvas/Logo/Other")->activeSelf());
}

TEST(LanguageDetails, ATextHiddenInEnglishStaysHidden) {
    LocalizationWorld m(SceneWith(R"({"name": "Note", "components": [{"type": "UiRect"},
      {"type": "Text", "color": [0.5, 0.25, 1, 1]}, {"type": "My_Localization_TextOff_BramkoSkarn"}]})"));
    // Stored before the load, so the component finds English at its start.
    m.store().setString(kLanguageKey, "English");
    m.load();
    m.frames(20);
    // The whole colour is cleared, not only its alpha.
    EXPECT_EQ(m.on<engine::ui::Text>("Canvas/Note").color, (engine::Color{0, 0, 0, 0}));
}

// Both children start inactive, so the test also shows that only the first one is touched.
TEST(LanguageDetails, TheFirstChildOfTheLanguageChoiceIsSwitchedOnAtStart) {
    LocalizationWorld m(
        SceneWith(R"({"name": "Choice", "components": [{"type": "UiRect"}, {"type": "My_LanguagePrefs"}],
      "children": [{"name": "First", "active": false}, {"name": "Second", "active": false}]})"));
    m.load();
    m.frames(1);
    EXPECT_TRUE(m.w().findPath("Canvas/Choice/First")->activeSelf());
    EXPECT_FALSE(m.w().findPath("Canvas/Choice/Second")->activeSelf());
}

// The text has 14 characters but 26 bytes in UTF-8, as each of its 12 Cyrillic letters takes two.
// Revealing it byte by byte would show broken letters and need more steps.
TEST(Typewriter, AFourteenCharacterTextIsRevealedInFourteenStepsFromTheFirstAfterAFifthOfASecond) {
    LocalizationWorld m(SceneWith(R"({"name": "Caption", "components": [{"type": "UiRect"},
      {"type": "Text", "text": "Привет, Брамко"}, {"type": "My_Text_OneChar"}]})"));
    m.load();
    auto& text = m.on<engine::ui::Text>("Canvas/Caption");
    std::vector<std::string> shown;
    for (int f = 0; f < 100; ++f) {
        m.frames(1);
        // Keeps a text only when it differs from the last one kept, so frames between two steps
        // add nothing: the authored text plus 14 steps make 15 entries.
        if (shown.empty() || shown.back() != text.text) shown.push_back(text.text);
    }
    // The authored text, then one more character at a time.
    ASSERT_EQ(shown.size(), 15u);
    EXPECT_EQ(shown[1], "П");
    EXPECT_EQ(shown[2], "Пр");
    EXPECT_EQ(shown.back(), "Привет, Брамко");
    EXPECT_EQ(m.on<bramko::My_Text_OneChar>("Canvas/Caption").num, 14);
}

// After _Fix has been given the marker, a pick no longer just switches the language: the menu and
// the Orvex host are gone by the next frame, and the scene is loaded afresh after a second.
TEST(LanguageMenu, AReloadingMarkerTakesTheMenuAndTheHostAwayAndLoadsTheSceneAgainASecondLater) {
    Menu m;
    m.load();
    m.frames(2);
    auto& menu = m.on<My_Localization_Dropdown>("Menu");
    menu._Fix(&m.on<bramko::My_Loc>("Canvas/Panel/Languages"));
    // Makes sure that the host exists now, so that its absence below means it was removed.
    ASSERT_NE(OrvexEngine::Orvex::Instance(), nullptr);
    // A reloaded scene has a canvas at the same path, so only the instance id tells the new one
    // from the old.
    auto canvasId = [&] { return m.w().findPath("Canvas")->instanceId(); };
    const auto before = canvasId();
    m.dropdown().setValue(3);
    m.frames(1);
    EXPECT_EQ(m.w().findPath("Menu"), nullptr);
    EXPECT_EQ(m.w().findFirst<OrvexEngine::Orvex>(), nullptr);
    EXPECT_EQ(canvasId(), before) << "not before its second";
    // With the frame above this makes 56 frames, or 1.12 s, just past the one-second wait.
    m.frames(55);
    EXPECT_NE(canvasId(), before);
    EXPECT_NE(m.w().findPath("Menu"), nullptr);
    // The menu is new, so the language picked before the reload must have outlived the old one.
    EXPECT_EQ(m.current(), "Italian");
}
