/*
 * Turns a stored position into text and back. Writing is strict and reading is lenient: (12.5, -3)
 * becomes "12.5=-3", and "12,5 = -3" reads back as the same point.
 */
#include "game/foundation/PersistentKeys.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace bramko::keys {

namespace {

std::string floatText(float v) {
    char buf[32];
    // %g in the C locale: "." whatever the device's language.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    return std::string(buf, r.ptr);
}

std::optional<float> parseFloat(std::string_view s) {
    std::string t(s);
    for (char& c : t)
        if (c == ',') c = '.';
    while (!t.empty() && t.front() == ' ') t.erase(t.begin());
    while (!t.empty() && t.back() == ' ') t.pop_back();
    // from_chars takes a leading minus but not a plus.
    if (!t.empty() && t.front() == '+') t.erase(t.begin());
    float v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The number must fill the whole text and be finite: "1.5x", "inf" and an empty half all fail.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

}  // namespace

std::string positionToText(engine::Vec2 p) { return floatText(p.x) + "=" + floatText(p.y); }

std::optional<engine::Vec2> positionFromText(std::string_view text) {
    size_t eq = text.find('=');
    // Exactly one "=" is allowed, so "1=2=3" is refused rather than cut short.
    if (eq == std::string_view::npos || text.find('=', eq + 1) != std::string_view::npos) return std::nullopt;
    auto x = parseFloat(text.substr(0, eq));
    auto y = parseFloat(text.substr(eq + 1));
    if (!x || !y) return std::nullopt;
    return engine::Vec2{*x, *y};
}

}  // namespace bramko::keys
