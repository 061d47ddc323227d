/*
 * Registers the outline's colour, offset and alpha switch as plain fields that data can set
 * directly.
 */
#include "engine/ui/Outline.h"

namespace engine::ui {

void registerOutline(Registry& r) {
    r.add<Outline>("Outline", "ui")
        .field("effectColor", &Outline::effectColor)
        .field("effectDistance", &Outline::effectDistance)
        .field("useGraphicAlpha", &Outline::useGraphicAlpha);
}

}  // namespace engine::ui
