#pragma once
// Opacity fades of a UI group. None of them starts the fade: the caller does.

#include <memory>

#include "engine/ui/UiGroup.h"
#include "game/framework/core/Orvex.h"

namespace OrvexEngine::Extensions {

struct CanvasGroupExtensions {
    using Fade = std::shared_ptr<Interpolations::Interpolation<float>>;

    /// Sets the opacity to `from` at once; the fade to `to` over `duration` seconds is bound to the
    /// group's object (it waits while that is hidden and ends when it is destroyed).
    static Fade DOFade(engine::ui::UiGroup& canvas, float from, float to, float duration);
    /// Activates the group's object, then fades from 0 to 1.
    static Fade DOFadeIn(engine::ui::UiGroup& canvas, float duration);
    /// Fades from 1 to 0, then deactivates the group's object.
    static Fade DOFadeOut(engine::ui::UiGroup& canvas, float duration);
};

}  // namespace OrvexEngine::Extensions
