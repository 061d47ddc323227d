#pragma once
// One supported language of the localization store: its flag, and its tables of texts, audio clips
// and sprites under string keys. Authored as part of the store object.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "game/framework/localization/Language.h"
#include "game/framework/utils/KeyValue.h"

namespace OrvexEngine::Localization {

/// The flag picture's resource path: "Flags/{0}_FLAG" with the language's name, all lower case.
std::string FlagPath(Language language);
/// The sprite that holds that picture: a resource picture "folder/name" is frame "name" of the sprite
/// sheet "sprites/folder" ("sprites/flags#english_flag").
std::string FlagSpritePath(Language language);
/// The flag picture of a language, or null when no such picture is shipped.
std::shared_ptr<engine::render::Sprite> LoadFlag(engine::AssetStore& assets, Language language);

class LocalizedLanguage {
public:
    LocalizedLanguage();
    explicit LocalizedLanguage(std::vector<Utils::StringKV> strings);

    // Authoring-tool state; the game does not read it.
    int translationStep = 0;
    bool isExpanded = false;
    bool isBeingAutoTranslated = false;
    float translationProgress = 0;

    Language GetLanguage() const { return m_language; }
    /// Looks the flag up first (through the running world's assets), then stores the language.
    void SetLanguage(Language language);
    /// Stores the language and the flag found by whoever read it.
    void SetLanguage(Language language, std::shared_ptr<engine::render::Sprite> flag);
    /// The authored name, else the enumerator name (kept from then on).
    const std::string& LanguageName();
    /// The authored code (also an empty one), else the language's two-letter code (kept).
    const std::string& LanguageCode();
    /// The flag: authored, found when the language was set, or looked up now (entries read from data).
    const std::shared_ptr<engine::render::Sprite>& Flag() const;

    std::vector<Utils::StringKV>& LocalizedStrings() { return m_localizedStrings; }
    const std::vector<Utils::StringKV>& LocalizedStrings() const { return m_localizedStrings; }
    std::vector<Utils::AudioClipKV>& LocalizedAudio() { return m_localizedAudio; }
    const std::vector<Utils::AudioClipKV>& LocalizedAudio() const { return m_localizedAudio; }
    std::vector<Utils::SpriteKV>& LocalizedSprites() { return m_localizedSprites; }
    const std::vector<Utils::SpriteKV>& LocalizedSprites() const { return m_localizedSprites; }

    /// First entry with exactly this key (case-sensitive); none otherwise.
    std::optional<std::string> GetString(std::string_view key) const;
    std::shared_ptr<engine::audio::AudioClip> GetAudio(std::string_view key) const;
    std::shared_ptr<engine::render::Sprite> GetSprite(std::string_view key) const;
    /// The first entry with the key gets the value; a new entry is appended when none has it.
    void SetString(const std::string& key, std::string value);
    void SetAudio(const std::string& key, std::shared_ptr<engine::audio::AudioClip> value);
    void SetSprite(const std::string& key, std::shared_ptr<engine::render::Sprite> value);

    std::string ToString() const { return Localization::ToString(m_language); }
    void UpdateTranslationProgress(int totalSteps);

    /// Read by the data reader; the rest of the fields are reached through the members above.
    mutable std::shared_ptr<engine::render::Sprite> m_flag;
    mutable bool m_flagLooked = false;
    Language m_language = Language::English;
    std::vector<Utils::StringKV> m_localizedStrings;
    std::vector<Utils::AudioClipKV> m_localizedAudio;
    std::vector<Utils::SpriteKV> m_localizedSprites;
    std::optional<std::string> m_languageName;
    std::optional<std::string> m_languageCode;
};

}  // namespace OrvexEngine::Localization

namespace engine {

template <>
struct EnumNames<OrvexEngine::Localization::Language> {
    static constexpr const char* const kNames[] = {
        "English",  "French",     "Spanish", "Italian",  "German",    "Korean",     "Chinese", "Japanese",
        "Russian",  "Portuguese", "Polish",  "Bengali",  "Bosnian",   "Catalan",    "Czech",   "Welsh",
        "Danish",   "Finnish",    "Hindi",   "Croatian", "Hungarian", "Indonesian", "Dutch",   "Slovak",
        "Albanian", "Serbian",    "Swedish", "Swahili",  "Tamil",     "Thai",       "Turkish", "Vietnamese"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 32;
};

/// A table entry in data: ["key", value] or {"key": "...", "value": ...}; the value is a text, or an
/// asset path for clips and sprites.
template <class T>
struct FieldTraits<OrvexEngine::Utils::KeyValue<T>> {
    static constexpr const char* typeName = "key-value";
    static bool read(const Json& j, OrvexEngine::Utils::KeyValue<T>& out, FieldContext& ctx,
                     std::string& error) {
        const Json* key = nullptr;
        const Json* value = nullptr;
        if (j.is_array() && j.size() == 2) {
            key = &j[0];
            value = &j[1];
        } else if (j.is_object() && j.contains("key") && j.contains("value") && j.size() == 2) {
            key = &j["key"];
            value = &j["value"];
        } else {
            error = "expected [\"key\", value] or {\"key\": ..., \"value\": ...}";
            return false;
        }
        if (!key->is_string()) {
            error = "the key must be a string";
            return false;
        }
        T v{};
        if (!FieldTraits<T>::read(*value, v, ctx, error)) return false;
        out = OrvexEngine::Utils::KeyValue<T>(key->get<std::string>(), std::move(v));
        return true;
    }
    static Json write(const OrvexEngine::Utils::KeyValue<T>& v) {
        return Json::array({v.Key(), FieldTraits<T>::write(v.Value())});
    }
    static void copy(const OrvexEngine::Utils::KeyValue<T>& s, OrvexEngine::Utils::KeyValue<T>& d,
                     const CopyContext&) {
        d = s;
    }
};

/// A language entry in data: {"m_language": "Russian", "m_localizedStrings": [...], ...}.
template <>
struct FieldTraits<OrvexEngine::Localization::LocalizedLanguage> {
    static constexpr const char* typeName = "LocalizedLanguage";
    static bool read(const Json& j, OrvexEngine::Localization::LocalizedLanguage& out, FieldContext& ctx,
                     std::string& error);
    static Json write(const OrvexEngine::Localization::LocalizedLanguage& v);
    static void copy(const OrvexEngine::Localization::LocalizedLanguage& s,
                     OrvexEngine::Localization::LocalizedLanguage& d, const CopyContext&) {
        d = s;
    }
};

}  // namespace engine
