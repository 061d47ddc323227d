#pragma once
// The localization store: for every supported language a table of texts, audio clips and sprites
// under string keys; the current language, switched on request, written to the persistent store, and
// pushed to every localized text and sprite on screen. One per game: placed in a scene, or made from
// the resource "QuelmLocalizationPrefab" by the first scene that needs it and has none. It survives
// scene loads. All translations are authored data on the store object.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Registry.h"
#include "game/framework/core/Scene.h"
#include "game/framework/core/Singleton.h"
#include "game/framework/localization/LocalizedLanguage.h"
#include "game/framework/localization/TextFormat.h"
#include "game/framework/utils/Event.h"
#include "game/framework/utils/MinMax.h"

namespace OrvexEngine::Localization {

class QuelmLocalization : public Singleton<QuelmLocalization> {
public:
    static constexpr const char* ApplicationLanguagePreferenceKey = "___APPLICATION_LANGUAGE___";
    static constexpr const char* DefaultLanguagePreferenceKey = "___DEFAULT_LANGUAGE_PREF___";
    static constexpr const char* PrefabName = "QuelmLocalizationPrefab";
    static constexpr const char* PrefabPath = "content/resources/QuelmLocalizationPrefab.prefab.json";
    /// Where the authoring tools keep each language's strings file; not read while the game runs.
    static constexpr const char* LanguagePaths = "OrvexEngine/Gen/Xml/Quelm Localization/{0}/strings.xml";

    /// Raised after every successful language change.
    static inline Utils::Event<> onLanguageChanged;

    // ---- what the game calls
    /// Makes the first entry for `language` current: true when there is one. Then it stores the
    /// language's name under ApplicationLanguagePreferenceKey, refreshes every localized text, then
    /// every localized sprite, then raises onLanguageChanged. Without an entry nothing else happens.
    static bool ChangeLanguage(Language language);
    /// Loads the scene set in m_nextScene after m_loadSceneDelay seconds of real time.
    static void LoadNextLevel();
    /// Finds the store (or makes it from the resource) and makes sure a language is current; true when
    /// a usable store exists.
    static bool LoadIfNotInScene();
    static bool IsInitialized();
    /// The key's text in the current language; none (with an error) without a store, and none when
    /// the current language lacks the key. There is no fallback to another language.
    static std::optional<std::string> GetValueOf(std::string_view name);
    /// The key's text with its numbered placeholders filled from data; none for a missing or empty text.
    static std::optional<std::string> GetFormatedValueOf(std::string_view key,
                                                         const std::vector<FormatArg>& data);
    static std::shared_ptr<engine::audio::AudioClip> GetAudio(std::string_view name);
    static std::shared_ptr<engine::render::Sprite> GetSprite(std::string_view name);

    // ---- what the authoring tools use
    /// The language named by DefaultLanguagePreferenceKey ("English" when absent or not a language).
    Language DefaultLanguage();
    /// The current entry's language after the locate step; English when there is none.
    Language CurrentLanguage();
    /// The entry in use, or null.
    const LocalizedLanguage* CurrentEntry() const;
    std::vector<LocalizedLanguage>& LocalizedLanguages() { return m_languages; }
    std::vector<std::string>& StringKeys() { return m_stringKeys; }
    std::vector<std::string>& AudioKeys() { return m_audiosKeys; }
    std::vector<std::string>& SpriteKeys() { return m_spriteKeys; }
    int LanguageCount() const { return int(m_languages.size()); }
    std::vector<std::pair<std::string, std::vector<std::string>>> Keys() const;
    int GetStringMaxRange() const { return int(m_stringKeys.size()); }
    int GetAudioMaxRange() const { return int(m_audiosKeys.size()); }
    int GetSpriteMaxRange() const { return int(m_spriteKeys.size()); }
    void AddLanguage(LocalizedLanguage language) { m_languages.push_back(std::move(language)); }
    /// Every entry of the same language takes `language`'s strings; appended when none has it.
    void ReplaceLocalizedLanguage(const LocalizedLanguage& language);
    bool HasLanguage(Language language) const;
    /// Keeps in each table only the entries whose key is in the matching key list, in their order.
    void Validate();

    // ---- authored fields
    /// Index into m_languages of the entry in use; -1: none.
    int m_currentLanguage = -1;
    Language m_defaultLanguage = Language::English;
    bool m_isInitialized = false;
    Scene m_nextScene;
    /// Seconds.
    int m_loadSceneDelay = 3;
    std::vector<LocalizedLanguage> m_languages;
    std::vector<std::string> m_stringKeys;
    std::vector<std::string> m_audiosKeys;
    std::vector<std::string> m_spriteKeys;
    Utils::MinMax m_stringKeysRange;
    Utils::MinMax m_spriteKeysRange;
    Utils::MinMax m_audioKeysRange;

    static void registerType(engine::Registry& r);

private:
    /// The singleton store; made from the resource when the scene has none. Null when no world runs.
    static QuelmLocalization* Store();
    /// A copy of the resource in the scene, or null (error says why).
    static QuelmLocalization* FromResource(engine::World& w, std::string& error);

    static inline engine::Ref<QuelmLocalization> InstanceReference;
};

}  // namespace OrvexEngine::Localization

namespace engine {
template <>
struct FieldTraits<OrvexEngine::Utils::MinMax> {
    static constexpr const char* typeName = "MinMax";
    static bool read(const Json& j, OrvexEngine::Utils::MinMax& out, FieldContext& ctx, std::string& error);
    static Json write(const OrvexEngine::Utils::MinMax& v) { return Json::array({v.min, v.max}); }
    static void copy(const OrvexEngine::Utils::MinMax& s, OrvexEngine::Utils::MinMax& d, const CopyContext&) {
        d = s;
    }
};
}  // namespace engine
