#pragma once
// Composite formatting with numbered placeholders: "{0} of {1}", "{0:>4}", "{{" and "}}" for braces.
// It never fails: a placeholder whose argument is missing, or whose format does not suit it, stays
// as written, and a lone brace is kept.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace OrvexEngine::Localization {

using FormatArg = std::variant<int, double, std::string>;

std::string FormatNumbered(std::string_view text, const std::vector<FormatArg>& args);

}  // namespace OrvexEngine::Localization
