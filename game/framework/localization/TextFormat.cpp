/*
 * Expands numbered placeholders in one pass from left to right. FormatNumbered finds and reads
 * each placeholder, and FormatOne renders its argument through fmt. Inserted text goes straight to
 * the output and is not scanned again, so braces inside an argument stay as they are.
 */
#include "game/framework/localization/TextFormat.h"

#include <fmt/format.h>

#include <charconv>

namespace OrvexEngine::Localization {

namespace {

// One placeholder's text for its argument, or nothing when the format does not suit the argument.
bool FormatOne(const FormatArg& arg, std::string_view style, std::string& out) {
    // The index is already resolved, so fmt gets a pattern for a single value: style ">4" becomes
    // "{:>4}", which turns 7 into three spaces and a 7.
    std::string pattern = style.empty() ? std::string("{}") : "{:" + std::string(style) + "}";
    try {
        // The append happens after fmt has succeeded, so a format error leaves out unchanged and
        // the caller can add the placeholder as written.
        out += std::visit([&](const auto& v) { return fmt::format(fmt::runtime(pattern), v); }, arg);
        return true;
    } catch (const fmt::format_error&) {
        return false;
    }
}

}  // namespace

std::string FormatNumbered(std::string_view text, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Doubled braces must be tested before placeholders: "{{0}}" gives the text "{0}", not the
        // first argument.
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        std::size_t close = text.find('}', i);
        if (close == std::string_view::npos) {
            out += c;
            continue;
        }
        std::string_view inside = text.substr(i + 1, close - i - 1);
        std::size_t colon = inside.find(':');
        std::string_view number = inside.substr(0, colon);
        std::string_view style =
            colon == std::string_view::npos ? std::string_view() : inside.substr(colon + 1);
        std::size_t index = 0;
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), index);
        // from_chars stops at the first non-digit, so the end check is what rejects "0x", and an
        // index that overflows fails through ec.
        bool numbered = ec == std::errc() && end == number.data() + number.size() && !number.empty();
        if (numbered && index < args.size() && FormatOne(args[index], style, out)) {
            i = close;
            continue;
        }
        // Missing argument or a placeholder we cannot read: keep it as the text has it.
        out.append(text.substr(i, close - i + 1));
        i = close;
    }
    return out;
}

}  // namespace OrvexEngine::Localization
