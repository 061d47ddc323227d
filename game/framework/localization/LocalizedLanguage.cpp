/*
 * Keeps one language's texts, audio clips and sprites by key, finds its flag picture, and reads
 * and writes the whole entry as JSON. The three tables share the same linear search and the same
 * replace-or-append step. Flag, name and code are filled in when first asked for and then kept,
 * with m_flagLooked telling a flag not yet searched for from one known to be absent. The JSON
 * reader sets these same members, so values given in data take the place of derived ones.
 */
#include "game/framework/localization/LocalizedLanguage.h"

#include <algorithm>
#include <cctype>

#include "engine/core/World.h"

namespace OrvexEngine::Localization {

namespace {

constexpr std::string_view kFlagPattern = "Flags/{0}_FLAG";

// The last slash becomes '#', splitting the path into a sheet part and a sprite part:
// "flags/french_flag" gives "sprites/flags#french_flag". Without a slash only the prefix is added.
std::string SpritePathOf(const std::string& resource) {
    auto slash = resource.rfind('/');
    if (slash == std::string::npos) return "sprites/" + resource;
    return "sprites/" + resource.substr(0, slash) + "#" + resource.substr(slash + 1);
}

// A template so that const and non-const lists both work, each giving its own iterator kind. With
// duplicate keys the first entry wins.
template <class List>
auto FindKey(List& list, std::string_view key) {
    return std::find_if(list.begin(), list.end(), [key](const auto& kv) { return kv.Key() == key; });
}

// Changes the entry FindKey returns, which is also the one the getters read, and keeps its place
// in the list. Only a key not yet present is appended, so setting a key never creates a duplicate.
template <class List, class V>
void SetKey(List& list, const std::string& key, V value) {
    auto it = FindKey(list, key);
    if (it != list.end())
        it->SetValue(std::move(value));
    else
        list.emplace_back(key, std::move(value));
}

}  // namespace

// The pattern is filled first and then lowercased as a whole, so French goes from
// "Flags/French_FLAG" to "flags/french_flag".
std::string FlagPath(Language language) {
    std::string path(kFlagPattern);
    path.replace(path.find("{0}"), 3, ToString(language));
    std::transform(path.begin(), path.end(), path.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return path;
}

std::string FlagSpritePath(Language language) { return SpritePathOf(FlagPath(language)); }

std::shared_ptr<engine::render::Sprite> LoadFlag(engine::AssetStore& assets, Language language) {
    std::string error;
    auto sprite = assets.load<engine::render::Sprite>(FlagSpritePath(language), error);
    // A placeholder counts as no flag, so callers need only test for null. The error text is not
    // passed on.
    if (sprite && sprite->placeholder) return nullptr;
    return sprite;
}

LocalizedLanguage::LocalizedLanguage() : LocalizedLanguage(std::vector<Utils::StringKV>{}) {}

LocalizedLanguage::LocalizedLanguage(std::vector<Utils::StringKV> strings)
    : m_localizedStrings(std::move(strings)) {}

void LocalizedLanguage::SetLanguage(Language language) {
    engine::World* w = engine::World::current();
    // With no current world the flag is set to null, and the overload called here still marks it
    // as looked up.
    SetLanguage(language, w ? LoadFlag(w->assets(), language) : nullptr);
}

void LocalizedLanguage::SetLanguage(Language language, std::shared_ptr<engine::render::Sprite> flag) {
    m_flag = std::move(flag);
    // Set even when the flag is null, so that Flag() returns the null given here and does not
    // start a search of its own.
    m_flagLooked = true;
    m_language = language;
}

// Searches at most once per language set: the mark is made whatever the result, so a missing
// picture is not loaded again on each call.
const std::shared_ptr<engine::render::Sprite>& LocalizedLanguage::Flag() const {
    if (!m_flagLooked) {
        if (engine::World* w = engine::World::current()) m_flag = LoadFlag(w->assets(), m_language);
        m_flagLooked = true;
    }
    return m_flag;
}

const std::string& LocalizedLanguage::LanguageName() {
    // An empty stored name counts as missing and is replaced by the enumerator name.
    if (!m_languageName || m_languageName->empty()) m_languageName = Localization::ToString(m_language);
    return *m_languageName;
}

const std::string& LocalizedLanguage::LanguageCode() {
    // Here an empty code that is already set is kept, unlike an empty name.
    if (!m_languageCode) m_languageCode = LanguageExtensions::Code(m_language);
    return *m_languageCode;
}

// No value means the key is absent, which callers can tell apart from a key whose text is empty.
std::optional<std::string> LocalizedLanguage::GetString(std::string_view key) const {
    auto it = FindKey(m_localizedStrings, key);
    if (it == m_localizedStrings.end()) return std::nullopt;
    return it->Value();
}

// Null can mean either an absent key or an entry that holds no clip; GetSprite answers the same
// way.
std::shared_ptr<engine::audio::AudioClip> LocalizedLanguage::GetAudio(std::string_view key) const {
    auto it = FindKey(m_localizedAudio, key);
    return it == m_localizedAudio.end() ? nullptr : it->Value();
}

std::shared_ptr<engine::render::Sprite> LocalizedLanguage::GetSprite(std::string_view key) const {
    auto it = FindKey(m_localizedSprites, key);
    return it == m_localizedSprites.end() ? nullptr : it->Value();
}

void LocalizedLanguage::SetString(const std::string& key, std::string value) {
    SetKey(m_localizedStrings, key, std::move(value));
}

void LocalizedLanguage::SetAudio(const std::string& key, std::shared_ptr<engine::audio::AudioClip> value) {
    SetKey(m_localizedAudio, key, std::move(value));
}

void LocalizedLanguage::SetSprite(const std::string& key, std::shared_ptr<engine::render::Sprite> value) {
    SetKey(m_localizedSprites, key, std::move(value));
}

// Counts one finished step. From step 0 with a total of 4, progress goes 0.25, 0.5, 0.75, and the
// fourth call ends the translation and puts progress back to 0.
void LocalizedLanguage::UpdateTranslationProgress(int totalSteps) {
    ++translationStep;
    translationProgress = float(translationStep) / float(totalSteps);
    if (translationStep >= totalSteps) {
        isBeingAutoTranslated = false;
        translationProgress = 0;
    }
}

}  // namespace OrvexEngine::Localization

namespace engine {

using OrvexEngine::Localization::LocalizedLanguage;

namespace {

// The full set of keys an entry may have. A member added to the reader must be listed here too, or
// entries that use it are rejected.
const std::vector<std::string>& LanguageMembers() {
    static const std::vector<std::string> names = {
        "translationStep",     "isExpanded",       "isBeingAutoTranslated",
        "translationProgress", "m_flag",           "m_language",
        "m_localizedStrings",  "m_localizedAudio", "m_localizedSprites",
        "m_languageName",      "m_languageCode"};
    return names;
}

// An absent key is a success and leaves the default in place. On failure the member's name is put
// before the message, so the error tells which one was wrong.
template <class T>
bool ReadMember(const Json& j, const char* name, T& out, FieldContext& ctx, std::string& error) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    if (FieldTraits<T>::read(*it, out, ctx, error)) return true;
    error = std::string(name) + ": " + error;
    return false;
}

bool ReadOptionalText(const Json& j, const char* name, std::optional<std::string>& out, std::string& error) {
    auto it = j.find(name);
    // Absent and null are treated alike: the text stays unset, and the getters derive it later.
    if (it == j.end() || it->is_null()) return true;
    if (!it->is_string()) {
        error = std::string(name) + ": expected a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

// Everything is read into a local entry that is moved to the output at the very end, so a failed
// read leaves the caller's object as it was.
bool FieldTraits<LocalizedLanguage>::read(const Json& j, LocalizedLanguage& out, FieldContext& ctx,
                                          std::string& error) {
    if (!j.is_object()) {
        error = "expected a language entry (an object with \"m_language\" and its tables)";
        return false;
    }
    // Unknown keys are refused before any value is read, so a misspelled member gives an error and
    // is not silently ignored.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const auto& names = LanguageMembers();
        if (std::find(names.begin(), names.end(), it.key()) == names.end()) {
            error = "a language entry has no member '" + it.key() + "'";
            return false;
        }
    }
    LocalizedLanguage v;
    auto language = OrvexEngine::Localization::Language::English;
    if (!ReadMember(j, "translationStep", v.translationStep, ctx, error) ||
        !ReadMember(j, "isExpanded", v.isExpanded, ctx, error) ||
        !ReadMember(j, "isBeingAutoTranslated", v.isBeingAutoTranslated, ctx, error) ||
        !ReadMember(j, "translationProgress", v.translationProgress, ctx, error) ||
        !ReadMember(j, "m_language", language, ctx, error) ||
        !ReadMember(j, "m_localizedStrings", v.m_localizedStrings, ctx, error) ||
        !ReadMember(j, "m_localizedAudio", v.m_localizedAudio, ctx, error) ||
        !ReadMember(j, "m_localizedSprites", v.m_localizedSprites, ctx, error) ||
        !ReadOptionalText(j, "m_languageName", v.m_languageName, error) ||
        !ReadOptionalText(j, "m_languageCode", v.m_languageCode, error))
        return false;
    // Names and codes are derived from the number, so a value with no enumerator is refused here.
    if (int(language) < 0 || int(language) >= EnumNames<OrvexEngine::Localization::Language>::count) {
        error = "m_language: no language has the value " + std::to_string(int(language));
        return false;
    }
    // An authored flag wins; otherwise the language's own picture is looked up when first asked for.
    std::shared_ptr<render::Sprite> flag;
    if (!ReadMember(j, "m_flag", flag, ctx, error)) return false;
    v.m_language = language;
    v.m_flag = std::move(flag);
    // False when the flag is absent or null, which lets the first Flag() call do the lookup.
    v.m_flagLooked = bool(v.m_flag);
    out = std::move(v);
    return true;
}

// The translation progress members and isExpanded are not written, so they read back as defaults.
// A flag found by lookup is written like an authored one.
Json FieldTraits<LocalizedLanguage>::write(const LocalizedLanguage& v) {
    Json j = Json::object();
    j["m_language"] = FieldTraits<OrvexEngine::Localization::Language>::write(v.m_language);
    j["m_flag"] = FieldTraits<std::shared_ptr<render::Sprite>>::write(v.m_flag);
    j["m_localizedStrings"] =
        FieldTraits<std::vector<OrvexEngine::Utils::StringKV>>::write(v.m_localizedStrings);
    j["m_localizedAudio"] =
        FieldTraits<std::vector<OrvexEngine::Utils::AudioClipKV>>::write(v.m_localizedAudio);
    j["m_localizedSprites"] =
        FieldTraits<std::vector<OrvexEngine::Utils::SpriteKV>>::write(v.m_localizedSprites);
    // Written only once set or derived; otherwise the key is left out and the reader leaves the
    // text unset.
    if (v.m_languageName) j["m_languageName"] = *v.m_languageName;
    if (v.m_languageCode) j["m_languageCode"] = *v.m_languageCode;
    return j;
}

}  // namespace engine
