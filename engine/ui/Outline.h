#pragma once
// Draws the text or image of its object a second time behind it, shifted by effectDistance in four
// directions, in effectColor: a thin border around glyphs and shapes.

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine::ui {

class Outline : public Behaviour {
public:
    Color effectColor{0, 0, 0, 0.5f};
    /// Canvas units; x right, y up.
    Vec2 effectDistance{1, -1};
    /// Multiply the outline's opacity by the graphic's.
    bool useGraphicAlpha = true;
};

void registerOutline(Registry& r);

}  // namespace engine::ui
