#pragma once
// Base of the controls the pointer works (button, toggle, slider, dropdown).

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/ui/PointerHandler.h"

namespace engine::ui {

class Selectable : public Behaviour, public PointerHandler {
public:
    bool interactable = true;

    /// Switched on, interactable, and no group above it says otherwise.
    bool isInteractable() const { return interactable && groupInteractable_ && enabledInHierarchy(); }
    /// Written by the UI system's layout pass.
    bool groupInteractable_ = true;
};

void registerSelectable(Registry& r);

}  // namespace engine::ui
