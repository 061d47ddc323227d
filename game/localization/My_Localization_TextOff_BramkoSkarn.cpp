/*
 * Makes the object's text transparent on the first frame, then checks the language once, 0.2 s
 * later, and gives the text its colour back unless the language is English. A later language
 * change shows only when _Refresh is called again.
 */
#include "game/localization/My_Localization_TextOff_BramkoSkarn.h"

#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko {

namespace {
constexpr float kLookAfter = 0.2f;  // game seconds
}

void My_Localization_TextOff_BramkoSkarn::onFirstFrame() {
    auto* text = gameObject().getComponent<engine::ui::Text>();
    if (!text) return;
    // Must be saved before the text is cleared, or _Refresh would restore a transparent colour.
    _color = text->color;
    text->color = {0, 0, 0, 0};
    schedule("_Refresh", kLookAfter);
}

void My_Localization_TextOff_BramkoSkarn::_Refresh() {
    auto* text = gameObject().getComponent<engine::ui::Text>();
    if (!text) return;
    bool english = world().store().getString(keys::ApplicationLanguage.name) == "English";
    text->color = english ? engine::Color{0, 0, 0, 0} : _color;
}

void My_Localization_TextOff_BramkoSkarn::registerType(engine::Registry& r) {
    r.add<My_Localization_TextOff_BramkoSkarn>("My_Localization_TextOff_BramkoSkarn", "game")
        .field("_color", &My_Localization_TextOff_BramkoSkarn::_color)
        .op("_Refresh", &My_Localization_TextOff_BramkoSkarn::_Refresh);
}

}  // namespace bramko
