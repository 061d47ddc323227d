/*
 * Exposes a group's opacity and two switches to the registry; the layout pass combines them down
 * the subtree.
 */
#include "engine/ui/UiGroup.h"

namespace engine::ui {

void registerUiGroup(Registry& r) {
    r.add<UiGroup>("UiGroup", "ui")
        .field("alpha", &UiGroup::alpha)
        .field("interactable", &UiGroup::interactable)
        .field("blocksRaycasts", &UiGroup::blocksRaycasts);
}

}  // namespace engine::ui
