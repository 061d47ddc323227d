#pragma once
// A key of the localization store as a value: it turns into the key's text in the current language.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/framework/localization/TextFormat.h"

namespace OrvexEngine::Localization {

class QuelmString {
public:
    explicit QuelmString(std::string key) : m_key(std::move(key)) {}

    const std::string& key() const { return m_key; }
    /// QuelmLocalization::GetValueOf(key): none when the store or the key is missing.
    std::optional<std::string> Value() const;
    /// The text, empty when there is none.
    explicit operator std::string() const { return Value().value_or(std::string()); }
    /// QuelmLocalization::GetFormatedValueOf(key, arg).
    std::optional<std::string> Format(const std::vector<FormatArg>& arg) const;

private:
    std::string m_key;
};

}  // namespace OrvexEngine::Localization
