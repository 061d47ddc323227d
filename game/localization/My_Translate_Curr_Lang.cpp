/*
 * Copies the stored language name into the text on its own object, by polling rather than by being
 * told of a change.
 */
#include "game/localization/My_Translate_Curr_Lang.h"

#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko {

namespace {
constexpr float kLookEvery = 1;  // game seconds
}

void My_Translate_Curr_Lang::onFirstFrame() { scheduleRepeating("_Update", 0, kLookEvery); }

void My_Translate_Curr_Lang::_Update() {
    auto* text = gameObject().getComponent<engine::ui::Text>();
    // Without a text only this look is skipped; the repeat goes on.
    if (!text) return;
    // Only a missing key gives "Eng"; a stored empty string is shown as it is.
    engine::Store& s = world().store();
    text->text =
        s.hasKey(keys::ApplicationLanguage.name) ? s.getString(keys::ApplicationLanguage.name) : "Eng";
}

void My_Translate_Curr_Lang::registerType(engine::Registry& r) {
    r.add<My_Translate_Curr_Lang>("My_Translate_Curr_Lang", "game")
        .op("_Update", &My_Translate_Curr_Lang::_Update);
}

}  // namespace bramko
