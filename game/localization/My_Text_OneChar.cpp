/*
 * Reveals a text by rewriting the label with an ever longer prefix of a saved copy. The first
 * frame only sets a timer; when it runs out, the label's text is saved and a repeating step
 * begins. That step adds one character each time, and enabling the component sets the count back
 * to 0.
 */
#include "game/localization/My_Text_OneChar.h"

namespace bramko {

namespace {

constexpr float kStartAfter = 0.2f;  // game seconds

// Bytes of the first n characters of UTF-8 text (a character is counted whole, never split).
std::size_t PrefixBytes(const std::string& s, int n) {
    // Each pass steps over one lead byte and its continuation bytes: for "Да" (4 bytes) n = 1
    // gives 2, and an n past the end gives the full size.
    std::size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

int CharacterCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}  // namespace

void My_Text_OneChar::onEnable() { num = 0; }

void My_Text_OneChar::onFirstFrame() { schedule("_GetText", kStartAfter); }

void My_Text_OneChar::_GetText() {
    output = gameObject().getComponent<engine::ui::Text>();
    if (!output) return;
    textMess = output->text;
    scheduleRepeating("TextPrint", 0, speed);
}

void My_Text_OneChar::TextPrint() {
    // The step keeps repeating after the last character, so this test is what ends the typing.
    if (!output || num >= CharacterCount(textMess)) return;
    ++num;
    output->text = textMess.substr(0, PrefixBytes(textMess, num));
}

void My_Text_OneChar::registerType(engine::Registry& r) {
    r.add<My_Text_OneChar>("My_Text_OneChar", "game")
        .field("speed", &My_Text_OneChar::speed)
        .field("textMess", &My_Text_OneChar::textMess)
        .field("output", &My_Text_OneChar::output)
        .field("num", &My_Text_OneChar::num)
        .op("_GetText", &My_Text_OneChar::_GetText)
        .op("TextPrint", &My_Text_OneChar::TextPrint);
}

}  // namespace bramko
