/*
 * Clamps an image's fill amount and registers its fields, so data can set them by name.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine::ui {

// NaN and both infinities give 0, so positive infinity does not count as full.
void Image::setFillAmount(float v) { fillAmount_ = std::isfinite(v) ? clamp01(v) : 0; }

void registerImage(Registry& r) {
    r.add<Image>("Image", "ui", "Graphic")
        .field("sprite", &Image::sprite)
        .field("imageType", &Image::type)  // "type" names the component in data
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise)
        .field("preserveAspect", &Image::preserveAspect)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount);
}

}  // namespace engine::ui
