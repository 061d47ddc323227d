#pragma once
// Types a UI text out one character at a time, starting 0.2 s after its start (by then the
// localized text is in).

#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Text.h"

namespace bramko {

class My_Text_OneChar : public engine::Behaviour {
public:
    /// Seconds per character.
    float speed = 0.07f;
    std::string textMess;
    engine::Ref<engine::ui::Text> output;
    /// Characters shown.
    int num = 0;

    void _GetText();
    void TextPrint();

    void onEnable() override;
    void onFirstFrame() override;
    static void registerType(engine::Registry& r);
};

}  // namespace bramko
