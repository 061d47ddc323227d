/*
 * Measures a text with the UI system's fonts and registers its data fields.
 */
#include "engine/ui/Text.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

Vec2 Text::preferredSize(float wrapWidth) const {
    UiSystem* ui = world().subsystem<UiSystem>();
    // Without a UI system there are no fonts to measure with, so the size is empty.
    if (!ui) return {};
    // fontSize goes in unscaled, which keeps the result in canvas units.
    TextStyle s{fontName(), fontSize, alignment, lineSpacing};
    return ui->fonts().measure(text, s, wrapWidth);
}

void registerText(Registry& r) {
    r.add<Text>("Text", "ui", "Graphic")
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing);
}

}  // namespace engine::ui
