/*
 * Passes the held key to QuelmLocalization on every call. The object keeps no text, so each result
 * is looked up anew.
 */
#include "game/framework/localization/QuelmString.h"

#include "game/framework/localization/QuelmLocalization.h"

namespace OrvexEngine::Localization {

std::optional<std::string> QuelmString::Value() const { return QuelmLocalization::GetValueOf(m_key); }

std::optional<std::string> QuelmString::Format(const std::vector<FormatArg>& arg) const {
    return QuelmLocalization::GetFormatedValueOf(m_key, arg);
}

}  // namespace OrvexEngine::Localization
