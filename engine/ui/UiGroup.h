#pragma once
// A group over a UI subtree: its opacity multiplies every child's, and it can make the subtree
// unresponsive (interactable) or transparent to the pointer (blocksRaycasts).

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine::ui {

class UiGroup : public Component {
public:
    /// 0..1
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

void registerUiGroup(Registry& r);

}  // namespace engine::ui
