// What the shipped catalogue promises a player: every key has a text in every offered language, every
// glyph of those texts comes from a shipped font (no missing-glyph boxes), and every localized text of
// the shipped menus fits its box at the reference resolution in every language.
//
// One world serves every check of a group, so the big CJK fonts are opened once.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/localization/LocalizedString.h"
#include "game/framework/localization/QuelmLocalization.h"
#include "game/localization/My_Localization_Dropdown.h"
#include "tests/support/GameFixture.h"

using namespace OrvexEngine::Localization;
using bramko::My_Localization_Dropdown;
namespace fs = std::filesystem;

namespace {

// The language list of the pause panel (the panel holds other lists too).
engine::ui::Dropdown* languageDropdown(engine::World& w) {
    engine::GameObject* o = w.findPath("Canvas/PausePanel/LanguagePanel/Languages");
    return o ? o->getComponent<engine::ui::Dropdown>() : nullptr;
}

const fs::path kContent = fs::path(BRAMKO_SOURCE_DIR) / "content";
const char* kDisplayFont = "_Fonts/Bramko_font";
const char* kCyrillicFont = "_Fonts/Pattaya-Regular";

struct Shipped {
    testing_support::GameFixture game{kContent};
    std::optional<engine::World::Scope> scope;
    Shipped() { scope.emplace(game.w()); }
    QuelmLocalization& store() {
        EXPECT_TRUE(QuelmLocalization::LoadIfNotInScene());
        return *game.w().findFirst<QuelmLocalization>();
    }
};

// Every key that a shipped scene or prefab asks a localized text for, with the file that asks.
void collectKeys(const engine::Json& j, const std::string& file,
                 std::set<std::pair<std::string, std::string>>& out) {
    if (j.is_object()) {
        if (j.value("type", "") == "LocalizedString" && j.contains("key") && j["key"].is_string())
            out.insert({j["key"].get<std::string>(), file});
        for (auto& [k, v] : j.items()) collectKeys(v, file, out);
    } else if (j.is_array()) {
        for (auto& v : j) collectKeys(v, file, out);
    }
}

}  // namespace

TEST(Catalogue, EveryOfferedLanguageHasATextForEveryKeyAndNoOtherLanguagesAreListed) {
    Shipped s;
    s.game.load("Scene1");
    QuelmLocalization& store = s.store();
    ASSERT_GE(store.StringKeys().size(), 38u);
    std::vector<Language> listed;
    for (LocalizedLanguage& l : store.LocalizedLanguages()) listed.push_back(l.GetLanguage());
    EXPECT_EQ(listed, std::vector<Language>(My_Localization_Dropdown::Items().begin(),
                                            My_Localization_Dropdown::Items().end()));
    for (LocalizedLanguage& l : store.LocalizedLanguages()) {
        EXPECT_TRUE(l.Flag()) << l.ToString() << " has no flag";
        for (const std::string& key : store.StringKeys()) {
            auto text = l.GetString(key);
            EXPECT_TRUE(text && !text->empty()) << l.ToString() << " has no text for " << key;
        }
        EXPECT_EQ(l.LocalizedStrings().size(), store.StringKeys().size()) << l.ToString();
    }
}

TEST(Catalogue, EveryKeyAShippedTextAsksForIsInTheCatalogue) {
    Shipped s;
    s.game.load("Scene1");
    std::vector<std::string>& keys = s.store().StringKeys();
    std::set<std::pair<std::string, std::string>> used;
    for (auto& e : fs::recursive_directory_iterator(kContent))
        if (e.path().extension() == ".json" && e.path().string().find("localization") == std::string::npos) {
            std::ifstream in(e.path());
            engine::Json j = engine::Json::parse(in, nullptr, false);
            if (!j.is_discarded()) collectKeys(j, fs::relative(e.path(), kContent).string(), used);
        }
    EXPECT_GT(used.size(), 10u);
    for (auto& [key, file] : used)
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << file << " asks for " << key;
}

TEST(Catalogue, EveryGlyphOfEveryTextComesFromAShippedFont) {
    engine::log::Capture log;  // from the start: each missing glyph is reported only once
    Shipped s;
    s.game.load("Scene1");
    QuelmLocalization& store = s.store();
    auto& fonts = engine::ui::UiSystem::of(&s.game.w())->fonts();
    for (const char* font : {kDisplayFont, kCyrillicFont, "default"})
        ASSERT_TRUE(fonts.knows(font) && !fonts.chain(font).empty()) << font << " has no font file installed";
    for (LocalizedLanguage& l : store.LocalizedLanguages()) {
        const char* font = l.GetLanguage() == Language::Russian ? kCyrillicFont : kDisplayFont;
        for (auto& kv : l.LocalizedStrings()) fonts.measure(kv.Value(), {font, 24});
    }
    // The dropdown shows each language in its own name, in the default font.
    auto* dropdown = languageDropdown(s.game.w());
    ASSERT_NE(dropdown, nullptr);
    EXPECT_EQ(dropdown->options.size(), 19u);
    for (auto& o : dropdown->options) fonts.measure(o.text, {"default", 24});
    EXPECT_FALSE(log.contains("no font has a glyph")) << log.text();
}

class Fits : public testing::TestWithParam<const char*> {};

// Shows the panels of scene and checks every localized text there fits its box in every language.
void expectEveryTextFits(const char* scene, std::initializer_list<const char*> panels) {
    Shipped s;
    s.game.load(scene);
    for (const char* panel : panels) {
        engine::GameObject* o = s.game.w().findPath(panel);
        ASSERT_NE(o, nullptr) << panel;
        o->setActive(true);
    }
    s.game.frames(3);
    auto* ui = engine::ui::UiSystem::of(&s.game.w());
    ASSERT_NE(ui, nullptr);
    std::vector<LocalizedString*> texts = s.game.w().findAll<LocalizedString>();
    ASSERT_GT(texts.size(), 8u);
    for (Language language : My_Localization_Dropdown::Items()) {
        ASSERT_TRUE(QuelmLocalization::ChangeLanguage(language));
        ui->updateLayout();
        for (LocalizedString* ls : texts) {
            auto* t = ls->gameObject().getComponent<engine::ui::Text>();
            auto* r = ls->gameObject().getComponent<engine::ui::UiRect>();
            ASSERT_TRUE(t && r);
            engine::Rect box = r->rect();
            engine::Vec2 need = t->preferredSize(box.width);
            EXPECT_TRUE(need.x <= box.width + 0.5f && need.y <= box.height + 0.5f)
                << ToString(language) << ": \"" << t->text << "\" at " << t->fontSize << " needs " << need.x
                << " x " << need.y << ", its box " << ls->gameObject().path() << " is " << box.width << " x "
                << box.height;
        }
    }
}

TEST_P(Fits, EveryLocalizedTextOfTheMenusFitsItsBoxInEveryLanguage) {
    expectEveryTextFits(GetParam(), {"Canvas/PausePanel", "Canvas/Restart", "Canvas/LevelComplete"});
}

TEST(Fits, EveryLocalizedTextOfTheTitleScreenAndItsSettingsFitsItsBoxInEveryLanguage) {
    expectEveryTextFits("(0) Menu", {"Canvas/SettingsPanel/Window"});
}

// Every scene on the road with the pause menu, the restart window and the level-complete banner.
INSTANTIATE_TEST_SUITE_P(ShippedMenus, Fits,
                         testing::Values("Scene1", "(6) Boss2Arena", "(7) Scene2", "(8) BossWalkArena",
                                         "(9) === Scene3 (BOSS_fly)", "(10) FlyLevel",
                                         "(12) Scene2AfterFlyLoad", "(13) VorganArena", "(14) Outro"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             std::string name;
                             for (char c : std::string(i.param))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });
