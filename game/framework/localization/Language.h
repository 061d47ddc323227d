#pragma once
// The 32 languages the localization package knows and their descriptors.
// A language's text form everywhere (store, resource paths, comparisons) is its enumerator name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvexEngine::Localization {

// Values are fixed: scene data and the language menu store them as numbers.
enum class Language : std::int32_t {
    English = 0,
    French = 1,
    Spanish = 2,
    Italian = 3,
    German = 4,
    Korean = 5,
    Chinese = 6,
    Japanese = 7,
    Russian = 8,
    Portuguese = 9,
    Polish = 10,
    Bengali = 11,
    Bosnian = 12,
    Catalan = 13,
    Czech = 14,
    Welsh = 15,
    Danish = 16,
    Finnish = 17,
    Hindi = 18,
    Croatian = 19,
    Hungarian = 20,
    Indonesian = 21,
    Dutch = 22,
    Slovak = 23,
    Albanian = 24,
    Serbian = 25,
    Swedish = 26,
    Swahili = 27,
    Tamil = 28,
    Thai = 29,
    Turkish = 30,
    Vietnamese = 31,
};

/// The enumerator name ("English", "Russian", ...); a value outside the enumeration gives its number.
std::string ToString(Language language);
/// The language whose enumerator name is exactly `name` (case-sensitive); none otherwise.
std::optional<Language> ParseLanguage(std::string_view name);

/// Immutable descriptor of a language: English name, two-letter code, country.
class Locale {
public:
    Locale(std::string name, std::string language, std::string country);

    const std::string& Name() const { return m_name; }
    const std::string& LanguageCode() const { return m_languageCode; }
    const std::string& Country() const { return m_country; }
    /// Name + " : " + LanguageCode + " : " + Country.
    std::string Informations() const;
    std::string ToString() const { return m_name; }

    // One per language, in code order with Chinese last; AllLocales enumerates them in this order. Made
    // on first use, so other files' statics may read them.
    static const Locale& Bengali();
    static const Locale& Bosnian();
    static const Locale& Catalan();
    static const Locale& Czech();
    static const Locale& Welsh();
    static const Locale& Danish();
    static const Locale& German();
    static const Locale& English();
    static const Locale& Spanish();
    static const Locale& Finnish();
    static const Locale& French();
    static const Locale& Hindi();
    static const Locale& Croatian();
    static const Locale& Hungarian();
    static const Locale& Indonesian();
    static const Locale& Italian();
    static const Locale& Japanese();
    static const Locale& Korean();
    static const Locale& Dutch();
    static const Locale& Polish();
    static const Locale& Portuguese();
    static const Locale& Russian();
    static const Locale& Slovak();
    static const Locale& Albanian();
    static const Locale& Serbian();
    static const Locale& Swedish();
    static const Locale& Swahili();
    static const Locale& Tamil();
    static const Locale& Thai();
    static const Locale& Turkish();
    static const Locale& Vietnamese();
    static const Locale& Chinese();

    /// The 32 predefined locales in declaration order; a new array on every call, same objects.
    static std::vector<const Locale*> AllLocales();
    /// First predefined locale whose Name equals `name` exactly; null when none does.
    static const Locale* WithName(std::string_view name);

private:
    std::string m_name;
    std::string m_languageCode;
    std::string m_country;
};

struct LanguageExtensions {
    /// Looks the enumerator name up among the locale names; null for a value outside the enumeration.
    static const Locale* ToLocale(Language language);
    /// The two-letter code ("in" for Indonesian); empty for a value outside the enumeration.
    static std::string Code(Language language);
};

}  // namespace OrvexEngine::Localization
