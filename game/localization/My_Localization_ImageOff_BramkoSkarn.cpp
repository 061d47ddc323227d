/*
 * Reads the stored language on a repeating schedule and shows either the object's own image or its
 * first child. The component references are fetched once on the first frame, and each of them,
 * like the child, may be absent.
 */
#include "game/localization/My_Localization_ImageOff_BramkoSkarn.h"

#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko {

namespace {
constexpr float kLookEvery = 2;  // game seconds
}

void My_Localization_ImageOff_BramkoSkarn::onFirstFrame() {
    anim = gameObject().getComponent<engine::anim::Animator>();
    // The string names the operation registered in registerType, so the two must be renamed
    // together.
    scheduleRepeating("_Refresh", 0, kLookEvery);
    image = gameObject().getComponent<engine::ui::Image>();
}

void My_Localization_ImageOff_BramkoSkarn::_Refresh() {
    bool english = world().store().getString(keys::ApplicationLanguage.name) == "English";
    engine::GameObject* stand_in =
        transform().childCount() > 0 ? &transform().child(0)->gameObject() : nullptr;
    if (!english) {
        if (anim) anim->setEnabled(false);
        if (stand_in) stand_in->setActive(true);
        // Hidden through alpha rather than by deactivating the object, which would hide the child
        // along with it.
        if (!not_hide_image && image) image->color = {1, 1, 1, 0};
    } else {
        if (stand_in) stand_in->setActive(false);
        if (image) image->color = {1, 1, 1, 1};
    }
}

void My_Localization_ImageOff_BramkoSkarn::registerType(engine::Registry& r) {
    r.add<My_Localization_ImageOff_BramkoSkarn>("My_Localization_ImageOff_BramkoSkarn", "game")
        .field("not_hide_image", &My_Localization_ImageOff_BramkoSkarn::not_hide_image)
        .op("_Refresh", &My_Localization_ImageOff_BramkoSkarn::_Refresh);
}

}  // namespace bramko
