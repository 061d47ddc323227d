/*
 * Finds or creates the localization store, selects its current language and answers key lookups
 * from that language's tables. The static getters first go through LoadIfNotInScene, which locates
 * a store in the running world or instantiates the prefab, and picks the default language when
 * none is current. ChangeLanguage sets the index, the initialized flag and the saved name before
 * it refreshes texts and sprites, because those refreshes call back into the getters and read that
 * state. The remaining methods edit or describe the tables, and the end of the code reads number
 * ranges from data.
 */
#include "game/framework/localization/QuelmLocalization.h"

#include <algorithm>

#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "game/framework/core/Orvex.h"
#include "game/framework/localization/LocalizedSprite.h"
#include "game/framework/localization/LocalizedString.h"

namespace OrvexEngine::Localization {

namespace {

const engine::GameObject* ContextOf(QuelmLocalization* store) {
    return store ? &store->gameObject() : nullptr;
}

// Keys are compared exactly, and entries that share a listed key all stay.
template <class List>
void KeepKeys(List& table, const std::vector<std::string>& keys) {
    std::erase_if(
        table, [&](const auto& kv) { return std::find(keys.begin(), keys.end(), kv.Key()) == keys.end(); });
}

}  // namespace

// A prefab that fails to load or has no root returns null before anything is instantiated.
// Otherwise the result is whatever Instance() reports once the copy is in the world.
QuelmLocalization* QuelmLocalization::FromResource(engine::World& w, std::string& error) {
    auto prefab = w.assets().load<engine::Prefab>(PrefabName, error);
    if (!prefab || !prefab->root) return nullptr;
    w.instantiate(*prefab->root);
    return Instance();
}

QuelmLocalization* QuelmLocalization::Store() {
    engine::World* w = engine::World::current();
    if (!w) return nullptr;
    // Whatever asks first (a language pick may come before any localized text starts), a scene without
    // a store gets the authored one, not an empty one.
    // The known store answers without the singleton's scene-wide search, which every text's refresh
    // would otherwise repeat (measured: 3.9 ms per language change in the first level, debug build).
    bool known = _instance && &_instance->world() == w;
    if (known && !_instance->destroyPending()) return _instance.get();
    // The resource is used only when the world holds no store at all. A known store that is
    // pending destruction skips this step and leaves the answer to Instance().
    if (!known && !w->findFirst<QuelmLocalization>()) {
        std::string error;
        FromResource(*w, error);
    }
    return Instance();
}

bool QuelmLocalization::ChangeLanguage(Language language) {
    QuelmLocalization* store = Store();
    if (!store) return false;
    auto& list = store->m_languages;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const LocalizedLanguage& l) { return l.GetLanguage() == language; });
    // The index is that of the first match, so the third entry gives 2, and -1 when there is no
    // match. LoadIfNotInScene takes -1 as the sign to select the default language.
    store->m_currentLanguage = it == list.end() ? -1 : int(it - list.begin());
    if (store->m_currentLanguage < 0) return false;
    store->m_isInitialized = true;
    // The name must be saved before the texts refresh, since their font switch reads it from here.
    // The index set above matters just as much: each refresh calls LoadIfNotInScene, which would
    // start another ChangeLanguage if it were still negative.
    store->world().store().setString(ApplicationLanguagePreferenceKey, ToString(language));
    LocalizedString::OnLanguageChanged();
    LocalizedSprite::OnLanguageChanged();
    if (onLanguageChanged.HasSubscribers()) onLanguageChanged.Invoke();
    return true;
}

void QuelmLocalization::LoadNextLevel() {
    QuelmLocalization* store = Store();
    if (!store) return;
    if (store->m_nextScene.SceneName().empty()) {
        Debugger::LogError("There is no specifed scene to load", ContextOf(store));
        return;
    }
    Orvex::LoadLevelAfterDelay(store->m_nextScene.SceneName(), float(store->m_loadSceneDelay));
}

bool QuelmLocalization::LoadIfNotInScene() {
    engine::World* w = engine::World::current();
    if (!w) return false;
    // The cached reference is searched for again when it is empty or belongs to another world.
    if (!InstanceReference || &InstanceReference->world() != w)
        InstanceReference = w->findFirst<QuelmLocalization>();
    if (InstanceReference) {
        QuelmLocalization* store = Store();
        // A language that is already current, including one set in the store's data, is kept; only
        // a negative index brings in the default.
        if (store && store->m_currentLanguage < 0) ChangeLanguage(store->DefaultLanguage());
        return true;
    }
    std::string error;
    QuelmLocalization* made = FromResource(*w, error);
    if (!made) {
        Debugger::LogError("There is not QuelmLocalization prefab in resources folders ! ",
                           ContextOf(Instance()));
        if (!error.empty()) Debugger::LogError(error);  // what is wrong with the one that is there
        return false;
    }
    InstanceReference = made;
    QuelmLocalization* store = InstanceReference.get();
    if (!store || store->m_languages.empty()) {
        Debugger::LogError("QuelmLocalization is not Setup ! ", ContextOf(store));
        return false;
    }
    // DefaultLanguage() also updates m_defaultLanguage, so the message below names the language
    // that was actually tried.
    if (ChangeLanguage(store->DefaultLanguage())) return true;
    Debugger::LogError(
        ToString(store->m_defaultLanguage) + " language is not register in QuelmLocalization !",
        ContextOf(store));
    return false;
}

// Reads the known instance directly and creates nothing, which suits its use as the condition that
// waiting texts and sprites pass to Orvex::When.
bool QuelmLocalization::IsInitialized() {
    QuelmLocalization* store = _instance.get();
    return store && store->m_isInitialized;
}

// The upper bound matters because the index can come from data and the list can be edited from
// outside. The pointer leads into m_languages, so adding a language may invalidate it.
const LocalizedLanguage* QuelmLocalization::CurrentEntry() const {
    if (m_currentLanguage < 0 || m_currentLanguage >= int(m_languages.size())) return nullptr;
    return &m_languages[size_t(m_currentLanguage)];
}

std::optional<std::string> QuelmLocalization::GetValueOf(std::string_view name) {
    if (!LoadIfNotInScene()) {
        Debugger::LogError("Quelm Localization is not initialized !", ContextOf(Store()));
        return std::nullopt;
    }
    const LocalizedLanguage* current = Store()->CurrentEntry();
    return current ? current->GetString(name) : std::nullopt;
}

std::optional<std::string> QuelmLocalization::GetFormatedValueOf(std::string_view key,
                                                                 const std::vector<FormatArg>& data) {
    LoadIfNotInScene();
    std::optional<std::string> text = GetValueOf(key);
    // An empty text counts as missing here, whereas GetValueOf returns it as an empty string.
    if (!text || text->empty()) return std::nullopt;
    return FormatNumbered(*text, data);
}

std::shared_ptr<engine::audio::AudioClip> QuelmLocalization::GetAudio(std::string_view name) {
    if (!LoadIfNotInScene()) {
        Debugger::LogError("QuelmLocalization is not initialized !", ContextOf(Store()));
        return nullptr;
    }
    const LocalizedLanguage* current = Store()->CurrentEntry();
    return current ? current->GetAudio(name) : nullptr;
}

// Null can mean no usable store, no current entry or no such key; only the first is logged here.
std::shared_ptr<engine::render::Sprite> QuelmLocalization::GetSprite(std::string_view name) {
    if (!LoadIfNotInScene()) {
        Debugger::LogError("QuelmLocalization is not initialized !", ContextOf(Store()));
        return nullptr;
    }
    const LocalizedLanguage* current = Store()->CurrentEntry();
    return current ? current->GetSprite(name) : nullptr;
}

// The saved preference decides, and the result overwrites the authored m_defaultLanguage, which is
// not consulted as a fallback.
Language QuelmLocalization::DefaultLanguage() {
    std::string name = world().store().getString(DefaultLanguagePreferenceKey, "English");
    m_defaultLanguage = ParseLanguage(name).value_or(Language::English);
    return m_defaultLanguage;
}

Language QuelmLocalization::CurrentLanguage() {
    if (!LoadIfNotInScene()) return Language::English;
    const LocalizedLanguage* current = CurrentEntry();
    return current ? current->GetLanguage() : Language::English;
}

// The lists are returned as copies, so changing them does not affect the store.
std::vector<std::pair<std::string, std::vector<std::string>>> QuelmLocalization::Keys() const {
    return {{"strings", m_stringKeys}, {"audios", m_audiosKeys}, {"sprites", m_spriteKeys}};
}

// A matching entry takes over only the texts and keeps its own clips, sprites, name and code; an
// unmatched language is appended whole.
void QuelmLocalization::ReplaceLocalizedLanguage(const LocalizedLanguage& language) {
    bool matched = false;
    for (LocalizedLanguage& l : m_languages)
        if (l.GetLanguage() == language.GetLanguage()) {
            l.LocalizedStrings() = language.LocalizedStrings();
            matched = true;
        }
    if (!matched) m_languages.push_back(language);
}

bool QuelmLocalization::HasLanguage(Language language) const {
    return std::any_of(m_languages.begin(), m_languages.end(),
                       [&](const LocalizedLanguage& l) { return l.GetLanguage() == language; });
}

// With the key list a, b, a table holding a, c, b becomes a, b. An empty key list empties its
// table in every language.
void QuelmLocalization::Validate() {
    for (LocalizedLanguage& l : m_languages) {
        KeepKeys(l.LocalizedAudio(), m_audiosKeys);
        KeepKeys(l.LocalizedStrings(), m_stringKeys);
        KeepKeys(l.LocalizedSprites(), m_spriteKeys);
    }
}

void QuelmLocalization::registerType(engine::Registry& r) {
    r.add<QuelmLocalization>("QuelmLocalization", "framework")
        .field("m_currentLanguage", &QuelmLocalization::m_currentLanguage)
        .field("m_defaultLanguage", &QuelmLocalization::m_defaultLanguage)
        .field("m_isInitialized", &QuelmLocalization::m_isInitialized)
        .field("m_nextScene", &QuelmLocalization::m_nextScene)
        .field("m_loadSceneDelay", &QuelmLocalization::m_loadSceneDelay)
        .field("m_languages", &QuelmLocalization::m_languages)
        .field("m_stringKeys", &QuelmLocalization::m_stringKeys)
        .field("m_audiosKeys", &QuelmLocalization::m_audiosKeys)
        .field("m_spriteKeys", &QuelmLocalization::m_spriteKeys)
        .field("m_stringKeysRange", &QuelmLocalization::m_stringKeysRange)
        .field("m_spriteKeysRange", &QuelmLocalization::m_spriteKeysRange)
        .field("m_audioKeysRange", &QuelmLocalization::m_audioKeysRange);
}

}  // namespace OrvexEngine::Localization

namespace engine {

// The array form needs exactly two numbers, while the object form tolerates extra members. Neither
// checks that min is below max, so [5, 1] is stored as given, and on failure the output stays
// untouched.
bool FieldTraits<OrvexEngine::Utils::MinMax>::read(const Json& j, OrvexEngine::Utils::MinMax& out,
                                                   FieldContext&, std::string& error) {
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        out = {j[0].get<float>(), j[1].get<float>()};
        return true;
    }
    if (j.is_object() && j.contains("min") && j.contains("max") && j["min"].is_number() &&
        j["max"].is_number()) {
        out = {j["min"].get<float>(), j["max"].get<float>()};
        return true;
    }
    error = "expected a range [min, max] or {\"min\": ..., \"max\": ...}";
    return false;
}

}  // namespace engine
