#pragma once
// A push button: its click listeners run when a press is released over it.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable {
public:
    UiEvent<> onClick;

    /// Runs the click listeners as a click would (nothing when not interactable).
    void press();

    void onCreate() override;
    void onPointerClick(const PointerEvent&) override { press(); }
};

void registerButton(Registry& r);

}  // namespace engine::ui
