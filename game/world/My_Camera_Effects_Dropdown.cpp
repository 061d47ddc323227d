/*
 * Links the dropdown on this object to the look controller in a fixed order: the controller gets
 * the list, the list gets a listener, and only then is the stored choice set. If either is not
 * found, nothing is linked.
 */
#include "game/world/My_Camera_Effects_Dropdown.h"

#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko {

void My_Camera_Effects_Dropdown::onFirstFrame() {
    my_Camera_Effects = world().findFirst<My_Camera_Effects>();
    if (!my_Camera_Effects) return;
    auto* list = gameObject().getComponent<engine::ui::Dropdown>();
    if (!list) return;
    my_Camera_Effects->dropdown = list;
    // The listener captures this handle instead of the component, and tests it on each change.
    engine::Ref<My_Camera_Effects> controller = my_Camera_Effects;
    list->onValueChanged.add([controller](int) {
        if (controller) controller->ChangeDropDown();
    });
    list->setValue(world().store().getInt(keys::DropdownEffects.name, 0));
}

void My_Camera_Effects_Dropdown::registerType(engine::Registry& r) {
    r.add<My_Camera_Effects_Dropdown>("My_Camera_Effects_Dropdown", "game")
        .field("my_Camera_Effects", &My_Camera_Effects_Dropdown::my_Camera_Effects);
}

}  // namespace bramko
