/*
 * Registers the controls' shared base as abstract, exposing only interactable.
 */
#include "engine/ui/Selectable.h"

namespace engine::ui {

void registerSelectable(Registry& r) {
    r.addAbstract<Selectable>("Selectable", "ui").field("interactable", &Selectable::interactable);
}

}  // namespace engine::ui
