/*
 * Translates between control names as text, small integer indexes and SDL's key, button and axis
 * codes. A lookup by name or by SDL code scans a fixed table from the front and gives the position
 * of the match, or -1 when there is none; the name getters turn such a position back into text.
 * The key table is built on first use, while pad buttons and sticks sit in constant arrays. An
 * index is a position in its table, so reordering rows changes what an index kept elsewhere refers
 * to.
 */
#include "engine/input/Controls.h"

#include <SDL.h>

#include <array>
#include <cctype>

namespace engine::input {

namespace {

// sdl is an SDL_Keycode rather than a scancode, so a match follows the user's keyboard layout and
// not the key's physical place.
struct KeyDef {
    std::string name;
    int sdl;
};

// The lambda fills the table once, on the first call, and nothing changes it afterwards; that is
// why keyName can hand out references into it.
const std::vector<KeyDef>& keys() {
    static const std::vector<KeyDef> table = [] {
        std::vector<KeyDef> t;
        // SDL's letter codes are the lowercase ASCII values in a row: "C" gets SDLK_a + 2, which
        // is SDLK_c, and lands at index 2.
        for (char c = 'A'; c <= 'Z'; ++c) t.push_back({std::string(1, c), SDLK_a + (c - 'A')});
        for (int d = 0; d <= 9; ++d) t.push_back({"Digit" + std::to_string(d), SDLK_0 + d});
        const std::pair<const char*, int> named[] = {
            {"Space", SDLK_SPACE},
            {"Return", SDLK_RETURN},
            {"Escape", SDLK_ESCAPE},
            {"Backspace", SDLK_BACKSPACE},
            {"Tab", SDLK_TAB},
            {"Delete", SDLK_DELETE},
            {"Insert", SDLK_INSERT},
            {"Home", SDLK_HOME},
            {"End", SDLK_END},
            {"PageUp", SDLK_PAGEUP},
            {"PageDown", SDLK_PAGEDOWN},
            {"LeftArrow", SDLK_LEFT},
            {"RightArrow", SDLK_RIGHT},
            {"UpArrow", SDLK_UP},
            {"DownArrow", SDLK_DOWN},
            {"LeftShift", SDLK_LSHIFT},
            {"RightShift", SDLK_RSHIFT},
            {"LeftControl", SDLK_LCTRL},
            {"RightControl", SDLK_RCTRL},
            {"LeftAlt", SDLK_LALT},
            {"RightAlt", SDLK_RALT},
            {"CapsLock", SDLK_CAPSLOCK},
            {"Minus", SDLK_MINUS},
            {"Equals", SDLK_EQUALS},
            {"LeftBracket", SDLK_LEFTBRACKET},
            {"RightBracket", SDLK_RIGHTBRACKET},
            {"Semicolon", SDLK_SEMICOLON},
            {"Quote", SDLK_QUOTE},
            {"Comma", SDLK_COMMA},
            {"Period", SDLK_PERIOD},
            {"Slash", SDLK_SLASH},
            {"Backslash", SDLK_BACKSLASH},
            {"Backquote", SDLK_BACKQUOTE},
            {"Pause", SDLK_PAUSE},
            {"PrintScreen", SDLK_PRINTSCREEN},
            {"KeypadEnter", SDLK_KP_ENTER},
            {"KeypadPlus", SDLK_KP_PLUS},
            {"KeypadMinus", SDLK_KP_MINUS},
            {"KeypadMultiply", SDLK_KP_MULTIPLY},
            {"KeypadDivide", SDLK_KP_DIVIDE},
            {"KeypadPeriod", SDLK_KP_PERIOD},
        };
        for (auto& [n, k] : named) t.push_back({n, k});
        // SDL numbers F1 to F12 consecutively, so F5 is SDLK_F1 + 4.
        for (int f = 1; f <= 12; ++f) t.push_back({"F" + std::to_string(f), SDLK_F1 + (f - 1)});
        // SDL places keypad 0 after keypad 9, so adding the digit to SDLK_KP_0 would give wrong
        // codes; the array spells the order out.
        const int pad[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                           SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
        for (int d = 0; d <= 9; ++d) t.push_back({"Keypad" + std::to_string(d), pad[d]});
        return t;
    }();
    return table;
}

// Order: the numbered pad buttons first (Pad0..Pad9 follow it), then the rest.
const std::array<std::pair<const char*, int>, kPadButtons> kPad = {{
    {"PadA", SDL_CONTROLLER_BUTTON_A},
    {"PadB", SDL_CONTROLLER_BUTTON_B},
    {"PadX", SDL_CONTROLLER_BUTTON_X},
    {"PadY", SDL_CONTROLLER_BUTTON_Y},
    {"PadLeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"PadRightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"PadBack", SDL_CONTROLLER_BUTTON_BACK},
    {"PadStart", SDL_CONTROLLER_BUTTON_START},
    {"PadLeftStick", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"PadRightStick", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"PadGuide", SDL_CONTROLLER_BUTTON_GUIDE},
    {"PadUp", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"PadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"PadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"PadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
}};

// The row number is the axis index that Input uses for its per-pad axis values.
const std::array<std::pair<const char*, int>, kPadAxes> kAxes = {{
    {"LeftX", SDL_CONTROLLER_AXIS_LEFTX},
    {"LeftY", SDL_CONTROLLER_AXIS_LEFTY},
    {"RightX", SDL_CONTROLLER_AXIS_RIGHTX},
    {"RightY", SDL_CONTROLLER_AXIS_RIGHTY},
    {"LeftTrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT},
    {"RightTrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
}};

}  // namespace

// The casts to unsigned char are needed because std::tolower is undefined for negative char
// values, which non-ASCII bytes can be.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

int keyIndex(std::string_view name) {
    const auto& t = keys();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (equalsNoCase(t[i].name, name)) return int(i);
    return -1;
}
// An index out of range throws std::out_of_range; -1 from a failed lookup does too, since it
// becomes a huge size_t.
const std::string& keyName(int index) { return keys().at(std::size_t(index)).name; }
int keyCount() { return int(keys().size()); }
std::vector<std::string> keyNames() {
    std::vector<std::string> out;
    for (auto& k : keys()) out.push_back(k.name);
    return out;
}
int keyFromSdl(int sdlKeycode) {
    if (sdlKeycode == SDLK_AC_BACK) sdlKeycode = SDLK_ESCAPE;  // a phone's back key is our back key
    const auto& t = keys();
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i].sdl == sdlKeycode) return int(i);
    return -1;
}

int padButtonIndex(std::string_view name) {
    for (int i = 0; i < kPadButtons; ++i)
        if (equalsNoCase(kPad[std::size_t(i)].first, name)) return i;
    // The numbered aliases: "pad7" gives 7, the row of PadStart. This holds as long as the first
    // ten rows of kPad keep their order.
    if (name.size() == 4 && equalsNoCase(name.substr(0, 3), "Pad") && name[3] >= '0' && name[3] <= '9')
        return name[3] - '0';
    return -1;
}
const std::string& padButtonName(int index) {
    // kPad holds plain C strings, so the names are copied into std::string once to have something
    // a reference can point to.
    static const std::vector<std::string> names = padButtonNames();
    return names.at(std::size_t(index));
}
std::vector<std::string> padButtonNames() {
    std::vector<std::string> out;
    for (auto& p : kPad) out.push_back(p.first);
    return out;
}
int padButtonFromSdl(int sdlButton) {
    for (int i = 0; i < kPadButtons; ++i)
        if (kPad[std::size_t(i)].second == sdlButton) return i;
    return -1;
}

int padAxisIndex(std::string_view name) {
    for (int i = 0; i < kPadAxes; ++i)
        if (equalsNoCase(kAxes[std::size_t(i)].first, name)) return i;
    return -1;
}
const std::string& padAxisName(int index) {
    static const std::vector<std::string> names = padAxisNames();
    return names.at(std::size_t(index));
}
std::vector<std::string> padAxisNames() {
    std::vector<std::string> out;
    for (auto& a : kAxes) out.push_back(a.first);
    return out;
}
int padAxisFromSdl(int sdlAxis) {
    for (int i = 0; i < kPadAxes; ++i)
        if (kAxes[std::size_t(i)].second == sdlAxis) return i;
    return -1;
}

}  // namespace engine::input
