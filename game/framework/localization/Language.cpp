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

std::string ToString(Language language) {
    auto value = static_cast<std::int32_t>(language);
    if (value >= 0 && value < static_cast<std::int32_t>(kLanguageNames.size())) {
        return std::string(kLanguageNames[static_cast<std::size_t>(value)]);
    }
    return std::to_string(value);
}

std::optional<Language> ParseLanguage(std::string_view name) {
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i) {
        if (kLanguageNames[i] == name) return static_cast<Language>(i);
    }
    return std::nullopt;
}

Locale::Locale(std::string name, std::string language, std::string country)
    : m_name(std::move(name)), m_languageCode(std::move(language)), m_country(std::move(country)) {}

std::string Locale::Informations() const { return m_name + " : " + m_languageCode + " : " + m_country; }

const Locale Locale::Bengali("Bengali", "bn", "");
const Locale Locale::Bosnian("Bosnian", "bs", "");
const Locale Locale::Catalan("Catalan", "ca", "");
const Locale Locale::Czech("Czech", "cs", "");
const Locale Locale::Welsh("Welsh", "cy", "");
const Locale Locale::Danish("Danish", "da", "");
const Locale Locale::German("German", "de", "");
const Locale Locale::English("English", "en", "");
const Locale Locale::Spanish("Spanish", "es", "");
const Locale Locale::Finnish("Finnish", "fi", "");
const Locale Locale::French("French", "fr", "");
const Locale Locale::Hindi("Hindi", "hi", "");
const Locale Locale::Croatian("Croatian", "hr", "");
const Locale Locale::Hungarian("Hungarian", "hu", "");
const Locale Locale::Indonesian("Indonesian", "in", "");
const Locale Locale::Italian("Italian", "it", "");
const Locale Locale::Japanese("Japanese", "ja", "");
const Locale Locale::Korean("Korean", "ko", "");
const Locale Locale::Dutch("Dutch", "nl", "");
const Locale Locale::Polish("Polish", "pl", "");
const Locale Locale::Portuguese("Portuguese", "pt", "");
const Locale Locale::Russian("Russian", "ru", "");
const Locale Locale::Slovak("Slovak", "sk", "");
const Locale Locale::Albanian("Albanian", "sq", "");
const Locale Locale::Serbian("Serbian", "sr", "");
const Locale Locale::Swedish("Swedish", "sv", "");
const Locale Locale::Swahili("Swahili", "sw", "");
const Locale Locale::Tamil("Tamil", "ta", "");
const Locale Locale::Thai("Thai", "th", "");
const Locale Locale::Turkish("Turkish", "tr", "");
const Locale Locale::Vietnamese("Vietnamese", "vi", "");
const Locale Locale::Chinese("Chinese", "zh", "");

std::vector<const Locale*> Locale::AllLocales() {
    // Same order as the member declarations above.
    return {&Bengali,  &Bosnian, &Catalan, &Czech,  &Welsh,      &Danish,    &German,     &English,
            &Spanish,  &Finnish, &French,  &Hindi,  &Croatian,   &Hungarian, &Indonesian, &Italian,
            &Japanese, &Korean,  &Dutch,   &Polish, &Portuguese, &Russian,   &Slovak,     &Albanian,
            &Serbian,  &Swedish, &Swahili, &Tamil,  &Thai,       &Turkish,   &Vietnamese, &Chinese};
}

const Locale* Locale::WithName(std::string_view name) {
    return Extensions::ArrayExtensions::First(
        AllLocales(), [name](const Locale* locale) { return locale->Name() == name; });
}

const Locale* LanguageExtensions::ToLocale(Language language) { return Locale::WithName(ToString(language)); }

std::string LanguageExtensions::Code(Language language) {
    const Locale* locale = ToLocale(language);
    return locale ? locale->LanguageCode() : std::string();
}

}  // namespace OrvexEngine::Localization
