#include "engine/ui/Canvas.h"

namespace engine::ui {

void registerCanvas(Registry& r) {
    r.add<Canvas>("Canvas", "ui")
        .field("renderMode", &Canvas::renderMode)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("camera", &Canvas::camera)
        .field("worldScale", &Canvas::worldScale);
}

}  // namespace engine::ui
