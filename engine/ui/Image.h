#pragma once
// A UI image: a picture (or a plain colour when none is set), optionally filled only in part, as a
// progress bar (horizontal, vertical) or a clock hand sweep (radial).

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    /// Picture path as the UI system's image source knows it (a sprite path); empty: a plain colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    /// Keep the picture's proportions inside the rectangle (centred).
    bool preserveAspect = false;

    /// 0..1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float v);

private:
    float fillAmount_ = 1;
};

void registerImage(Registry& r);

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::ImageType> {
    static constexpr const char* const kNames[] = {"Simple", "Filled"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 2;
};
template <>
struct EnumNames<ui::FillMethod> {
    static constexpr const char* const kNames[] = {"Horizontal", "Vertical", "Radial360"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 3;
};
}  // namespace engine
