/*
 * Translates between language numbers, enumerator names and locale descriptors. The name is the
 * link between the two tables: a number picks a name from the first, and that name is then
 * searched for in the second. The tables are sorted differently, so a language's number must not
 * be used as an index into the locales. A name has to be spelled the same in both for the lookup
 * to succeed.
 */
#include "game/framework/localization/Language.h"

#include <array>

#include "game/framework/utils/ArrayExtensions.h"

namespace OrvexEngine::Localization {
namespace {

// Indexed by the enumeration's value.
constexpr std::array<std::string_view, 32> kLanguageNames = {
    "English",  "French",     "Spanish", "Italian",  "German",    "Korean",     "Chinese", "Japanese",
    "Russian",  "Portuguese", "Polish",  "Bengali",  "Bosnian",   "Catalan",    "Czech",   "Welsh",
    "Danish",   "Finnish",    "Hindi",   "Croatian", "Hungarian", "Indonesian", "Dutch",   "Slovak",
    "Albanian", "Serbian",    "Swedish", "Swahili",  "Tamil",     "Thai",       "Turkish", "Vietnamese",
};

}  // namespace

// Tests the signed value before it becomes an index, so a negative number never reaches the table.
// For example, 7 gives "Japanese", while 32 and -1 fail the test and give "32" and "-1".
std::string ToString(Language language) {
    auto value = static_cast<std::int32_t>(language);
    if (value >= 0 && value < static_cast<std::int32_t>(kLanguageNames.size())) {
        return std::string(kLanguageNames[static_cast<std::size_t>(value)]);
    }
    return std::to_string(value);
}

// Inverse of ToString for values inside the table: "Japanese" is found at index 7 and becomes that
// value. The digits ToString gives for other values match no name, so they do not parse back.
std::optional<Language> ParseLanguage(std::string_view name) {
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i) {
        if (kLanguageNames[i] == name) return static_cast<Language>(i);
    }
    return std::nullopt;
}

Locale::Locale(std::string name, std::string language, std::string country)
    : m_name(std::move(name)), m_languageCode(std::move(language)), m_country(std::move(country)) {}

std::string Locale::Informations() const { return m_name + " : " + m_languageCode + " : " + m_country; }

namespace {

// Same order as the accessors in the header.
const std::array<Locale, 32>& Locales() {
    // Built once, on the first call, and never changed afterwards, so references and pointers to
    // its elements stay valid after the call returns. The accessors below pick elements by
    // position, so the order here must match their indices.
    static const std::array<Locale, 32> locales = {
        Locale("Bengali", "bn", ""),    Locale("Bosnian", "bs", ""),   Locale("Catalan", "ca", ""),
        Locale("Czech", "cs", ""),      Locale("Welsh", "cy", ""),     Locale("Danish", "da", ""),
        Locale("German", "de", ""),     Locale("English", "en", ""),   Locale("Spanish", "es", ""),
        Locale("Finnish", "fi", ""),    Locale("French", "fr", ""),    Locale("Hindi", "hi", ""),
        Locale("Croatian", "hr", ""),   Locale("Hungarian", "hu", ""), Locale("Indonesian", "in", ""),
        Locale("Italian", "it", ""),    Locale("Japanese", "ja", ""),  Locale("Korean", "ko", ""),
        Locale("Dutch", "nl", ""),      Locale("Polish", "pl", ""),    Locale("Portuguese", "pt", ""),
        Locale("Russian", "ru", ""),    Locale("Slovak", "sk", ""),    Locale("Albanian", "sq", ""),
        Locale("Serbian", "sr", ""),    Locale("Swedish", "sv", ""),   Locale("Swahili", "sw", ""),
        Locale("Tamil", "ta", ""),      Locale("Thai", "th", ""),      Locale("Turkish", "tr", ""),
        Locale("Vietnamese", "vi", ""), Locale("Chinese", "zh", ""),
    };
    return locales;
}

}  // namespace

// These indices are positions in the locale table, not enumeration values: German is 6 here but 4
// in the enumeration. A row inserted in the middle of the table would shift each accessor after it
// to the wrong language.
const Locale& Locale::Bengali() { return Locales()[0]; }
const Locale& Locale::Bosnian() { return Locales()[1]; }
const Locale& Locale::Catalan() { return Locales()[2]; }
const Locale& Locale::Czech() { return Locales()[3]; }
const Locale& Locale::Welsh() { return Locales()[4]; }
const Locale& Locale::Danish() { return Locales()[5]; }
const Locale& Locale::German() { return Locales()[6]; }
const Locale& Locale::English() { return Locales()[7]; }
const Locale& Locale::Spanish() { return Locales()[8]; }
const Locale& Locale::Finnish() { return Locales()[9]; }
const Locale& Locale::French() { return Locales()[10]; }
const Locale& Locale::Hindi() { return Locales()[11]; }
const Locale& Locale::Croatian() { return Locales()[12]; }
const Locale& Locale::Hungarian() { return Locales()[13]; }
const Locale& Locale::Indonesian() { return Locales()[14]; }
const Locale& Locale::Italian() { return Locales()[15]; }
const Locale& Locale::Japanese() { return Locales()[16]; }
const Locale& Locale::Korean() { return Locales()[17]; }
const Locale& Locale::Dutch() { return Locales()[18]; }
const Locale& Locale::Polish() { return Locales()[19]; }
const Locale& Locale::Portuguese() { return Locales()[20]; }
const Locale& Locale::Russian() { return Locales()[21]; }
const Locale& Locale::Slovak() { return Locales()[22]; }
const Locale& Locale::Albanian() { return Locales()[23]; }
const Locale& Locale::Serbian() { return Locales()[24]; }
const Locale& Locale::Swedish() { return Locales()[25]; }
const Locale& Locale::Swahili() { return Locales()[26]; }
const Locale& Locale::Tamil() { return Locales()[27]; }
const Locale& Locale::Thai() { return Locales()[28]; }
const Locale& Locale::Turkish() { return Locales()[29]; }
const Locale& Locale::Vietnamese() { return Locales()[30]; }
const Locale& Locale::Chinese() { return Locales()[31]; }

std::vector<const Locale*> Locale::AllLocales() {
    std::vector<const Locale*> all;
    // The loop variable has to be a reference: with a copy, the stored pointers would refer to a
    // local that is gone after each pass.
    for (const Locale& l : Locales()) all.push_back(&l);
    return all;
}

const Locale* Locale::WithName(std::string_view name) {
    // The vector searched is a temporary, but the pointer found refers to the static table and so
    // outlives it.
    return Extensions::ArrayExtensions::First(
        AllLocales(), [name](const Locale* locale) { return locale->Name() == name; });
}

// A value such as 32 becomes the text "32", which no locale bears as its name, so the result is
// null without a separate range check.
const Locale* LanguageExtensions::ToLocale(Language language) { return Locale::WithName(ToString(language)); }

// For Indonesian, value 21 gives the name "Indonesian", which finds the locale at position 14 and
// its code "in".
std::string LanguageExtensions::Code(Language language) {
    const Locale* locale = ToLocale(language);
    return locale ? locale->LanguageCode() : std::string();
}

}  // namespace OrvexEngine::Localization
