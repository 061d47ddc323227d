/*
 * Hands the canvas to the first camera found, then slides the canvas object's first child, whose
 * rect is looked up once and kept.
 */
#include "game/flow/My_Canvas.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace bramko {

void My_Canvas::onFirstFrame() {
    if (auto* canvas = gameObject().getComponent<engine::ui::Canvas>()) {
        if (auto* cam = world().findFirst<engine::render::Camera>()) {
            canvas->renderMode = engine::ui::RenderMode::Camera;
            canvas->camera = cam;
        }
    }
    if (transform().childCount() > 0)
        rect = transform().child(0)->gameObject().getComponent<engine::ui::UiRect>();
}

void My_Canvas::onFrame() {
    if (!rect) return;
    engine::Transform& t = rect->transform();
    engine::Vec3 p = t.localPosition();
    // At -0.2 a frame the strip needs about 4950 frames to reach -990; the next frame then puts x,
    // y and z back to 0.
    if (p.x > kStartOver)
        t.setLocalPosition({p.x + kStepPerFrame, p.y, p.z});
    else
        t.setLocalPosition({0, 0, 0});
}

void My_Canvas::registerType(engine::Registry& r) { r.add<My_Canvas>("My_Canvas", "game"); }

}  // namespace bramko
