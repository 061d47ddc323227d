/*
 * Builds opacity fades as pooled float interpolations whose setter writes the group's alpha; the
 * in and out variants add switching the object on before or off after.
 */
#include "game/framework/interpolation/CanvasGroupExtensions.h"

namespace OrvexEngine::Extensions {

CanvasGroupExtensions::Fade CanvasGroupExtensions::DOFade(engine::ui::UiGroup& canvas, float from, float to,
                                                          float duration) {
    canvas.alpha = from;
    // The setter checks this reference at every step, because the group may be destroyed while the
    // fade still exists.
    engine::Ref<engine::ui::UiGroup> group = &canvas;
    Fade fade = Orvex::To<float>(
        from,
        [group](float v) {
            if (engine::ui::UiGroup* g = group.get()) g->alpha = v;
        },
        to, duration);
    fade->SetTargetObject(&canvas.gameObject());
    return fade;
}

CanvasGroupExtensions::Fade CanvasGroupExtensions::DOFadeIn(engine::ui::UiGroup& canvas, float duration) {
    // Must come first: a fade bound to an inactive object does not advance.
    canvas.gameObject().setActive(true);
    return DOFade(canvas, 0, 1, duration);
}

CanvasGroupExtensions::Fade CanvasGroupExtensions::DOFadeOut(engine::ui::UiGroup& canvas, float duration) {
    Fade fade = DOFade(canvas, 1, 0, duration);
    engine::Ref<engine::GameObject> object = &canvas.gameObject();
    // Raised after each pass, so a repeated fade hides the group after its first.
    fade->CompleteCallback.Add([object](Interpolations::Interpolation<float>&) {
        if (engine::GameObject* o = object.get()) o->setActive(false);
    });
    return fade;
}

}  // namespace OrvexEngine::Extensions
