/*
 * Pins the numbers and names of the languages, the predefined locales and the mapping between the
 * two. One table fixes the enumeration and another, in a different order, fixes the locales; the
 * last tests join them by name and code. Locales are compared by address, because lookups give
 * pointers to shared predefined objects, or nullptr when nothing matches. No test needs a world.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/framework/localization/Language.h"

using OrvexEngine::Localization::Language;
using OrvexEngine::Localization::LanguageExtensions;
using OrvexEngine::Localization::Locale;
using OrvexEngine::Localization::ParseLanguage;
using OrvexEngine::Localization::ToString;

namespace {
// Read while this file's statics are made, before main, whichever order the linker gives the files.
const std::string kEnglishAtStartUp = Locale::English().Informations();
// A lookup by name has to search the set of locales, so this needs more to be ready at start-up
// than reading one locale does.
const Locale* kChineseAtStartUp = Locale::WithName("Chinese");
}  // namespace

TEST(Locale, CanBeReadWhileOtherFilesStaticsAreMade) {
    // The text ends in a separator and a space because the third part, the country, is empty.
    EXPECT_EQ(kEnglishAtStartUp, "English : en : ");
    EXPECT_EQ(kChineseAtStartUp, &Locale::Chinese());
}

TEST(Language, ValuesAndNamesAreFixed) {
    // The position in the table is the number of the language: names[6] is Chinese, so Chinese is
    // 6. A language put in the middle would shift all later numbers and fail here.
    const char* const names[] = {
        "English",  "French",     "Spanish", "Italian",  "German",    "Korean",     "Chinese", "Japanese",
        "Russian",  "Portuguese", "Polish",  "Bengali",  "Bosnian",   "Catalan",    "Czech",   "Welsh",
        "Danish",   "Finnish",    "Hindi",   "Croatian", "Hungarian", "Indonesian", "Dutch",   "Slovak",
        "Albanian", "Serbian",    "Swedish", "Swahili",  "Tamil",     "Thai",       "Turkish", "Vietnamese"};
    // The bound has to match the length of the table, as names is indexed without a check.
    for (int v = 0; v < 32; ++v) {
        EXPECT_EQ(ToString(static_cast<Language>(v)), names[v]) << v;
        EXPECT_EQ(ParseLanguage(names[v]), static_cast<Language>(v)) << v;
    }
    // Language{} is zero, so a language that was never set reads as English.
    EXPECT_EQ(static_cast<int>(Language{}), static_cast<int>(Language::English));
    EXPECT_EQ(static_cast<int>(Language::Vietnamese), 31);
    // Text forms are exact: no case folding, no numbers.
    EXPECT_EQ(ParseLanguage("english"), std::nullopt);
    EXPECT_EQ(ParseLanguage("0"), std::nullopt);
    EXPECT_EQ(ParseLanguage(""), std::nullopt);
    // A value past the last name is written as its number.
    EXPECT_EQ(ToString(static_cast<Language>(32)), "32");
}

TEST(Locale, AllLocalesInDeclarationOrder) {
    // The rows follow the language code, not the name or the enumeration number: Czech (cs) comes
    // before Welsh (cy), and Chinese (zh) is last.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Bengali", "bn"},    {"Bosnian", "bs"},   {"Catalan", "ca"},    {"Czech", "cs"},
        {"Welsh", "cy"},      {"Danish", "da"},    {"German", "de"},     {"English", "en"},
        {"Spanish", "es"},    {"Finnish", "fi"},   {"French", "fr"},     {"Hindi", "hi"},
        {"Croatian", "hr"},   {"Hungarian", "hu"}, {"Indonesian", "in"}, {"Italian", "it"},
        {"Japanese", "ja"},   {"Korean", "ko"},    {"Dutch", "nl"},      {"Polish", "pl"},
        {"Portuguese", "pt"}, {"Russian", "ru"},   {"Slovak", "sk"},     {"Albanian", "sq"},
        {"Serbian", "sr"},    {"Swedish", "sv"},   {"Swahili", "sw"},    {"Tamil", "ta"},
        {"Thai", "th"},       {"Turkish", "tr"},   {"Vietnamese", "vi"}, {"Chinese", "zh"}};
    const std::vector<const Locale*> all = Locale::AllLocales();
    // Stops the test on a different size, since the loop indexes both vectors with one counter.
    ASSERT_EQ(all.size(), expected.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_NE(all[i], nullptr);
        EXPECT_EQ(all[i]->Name(), expected[i].first) << i;
        EXPECT_EQ(all[i]->LanguageCode(), expected[i].second) << i;
        EXPECT_EQ(all[i]->Country(), "") << i;
    }
    EXPECT_EQ(all.front(), &Locale::Bengali());
    EXPECT_EQ(all.back(), &Locale::Chinese());
}

TEST(Locale, EveryReadIsANewArrayOfTheSameLocales) {
    std::vector<const Locale*> first = Locale::AllLocales();
    const std::vector<const Locale*> second = Locale::AllLocales();
    // Both vectors are alive here, so different addresses prove separate storage.
    EXPECT_NE(first.data(), second.data());
    EXPECT_EQ(first, second);
    first[0] = nullptr;  // a caller's changes stay in its own copy
    EXPECT_EQ(Locale::AllLocales()[0], &Locale::Bengali());
}

TEST(Locale, WithNameIsExact) {
    const Locale* english = Locale::WithName("English");
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english, &Locale::English());
    EXPECT_EQ(english->LanguageCode(), "en");
    EXPECT_EQ(Locale::WithName("Chinese"), &Locale::Chinese());
    EXPECT_EQ(Locale::WithName("english"), nullptr);
    EXPECT_EQ(Locale::WithName("English "), nullptr);
    EXPECT_EQ(Locale::WithName("en"), nullptr);
    EXPECT_EQ(Locale::WithName(""), nullptr);
}

TEST(Locale, TextForms) {
    EXPECT_EQ(Locale::English().Informations(), "English : en : ");
    EXPECT_EQ(Locale::English().ToString(), "English");
    // A country fills the third part of the text, which is empty for the predefined locales.
    const Locale custom("Frisian", "fy", "NL");
    EXPECT_EQ(custom.Name(), "Frisian");
    EXPECT_EQ(custom.LanguageCode(), "fy");
    EXPECT_EQ(custom.Country(), "NL");
    EXPECT_EQ(custom.Informations(), "Frisian : fy : NL");
    // A locale made by hand is not one of the predefined ones.
    EXPECT_EQ(Locale::WithName("Frisian"), nullptr);
}

TEST(LanguageExtensions, EveryLanguageHasItsLocale) {
    for (int v = 0; v < 32; ++v) {
        const auto language = static_cast<Language>(v);
        const Locale* locale = LanguageExtensions::ToLocale(language);
        ASSERT_NE(locale, nullptr) << v;
        // Comparing names catches a language paired with the wrong locale, which the null check
        // would let through.
        EXPECT_EQ(locale->Name(), ToString(language));
        EXPECT_EQ(LanguageExtensions::Code(language), locale->LanguageCode());
    }
    EXPECT_EQ(LanguageExtensions::ToLocale(Language::English), &Locale::English());
    // Indonesian has the older code "in" and not "id", so a comparison with codes from elsewhere
    // can miss it.
    EXPECT_EQ(LanguageExtensions::Code(Language::Indonesian), "in");
    EXPECT_EQ(LanguageExtensions::Code(Language::Chinese), "zh");
    EXPECT_EQ(LanguageExtensions::Code(Language::Welsh), "cy");
}

TEST(LanguageExtensions, ValueOutsideTheEnumerationHasNoLocale) {
    for (int v : {32, -1, 1000}) {
        EXPECT_EQ(LanguageExtensions::ToLocale(static_cast<Language>(v)), nullptr) << v;
        // Code gives an empty text where ToLocale gives null, so its callers have no pointer to
        // check.
        EXPECT_EQ(LanguageExtensions::Code(static_cast<Language>(v)), "") << v;
    }
}
