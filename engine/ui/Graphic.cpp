/*
 * Registers the graphic base as an abstract type, with colour and hit flag.
 */
#include "engine/ui/Graphic.h"

namespace engine::ui {

void registerGraphic(Registry& r) {
    r.addAbstract<Graphic>("Graphic", "ui")
        .field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine::ui
