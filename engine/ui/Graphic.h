#pragma once
// Something a canvas draws: a text or an image. Switched off, it is neither drawn nor hit.

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine::ui {

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    /// Takes part in pointer hits (and so blocks what lies under it).
    bool raycastTarget = true;
};

void registerGraphic(Registry& r);

}  // namespace engine::ui
