#pragma once
// A value between minValue and maxValue set by pressing and dragging along the slider's rectangle.
// The fill and handle rectangles follow the value; the listeners hear every change.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    UiEvent<float> onValueChanged;
    /// Stretched from the start to the value.
    Ref<UiRect> fillRect;
    /// Placed at the value.
    Ref<UiRect> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;

    float minValue() const { return min_; }
    void setMinValue(float v);
    float maxValue() const { return max_; }
    void setMaxValue(float v);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool on);
    float value() const { return value_; }
    /// Clamped to the range (and rounded with wholeNumbers); the listeners run when it changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    /// 0..1 along the range.
    float normalizedValue() const;
    /// The value under a screen point, from the slider's rectangle in screen pixels.
    float valueAt(Vec2 screenPos, const Rect& screenRect) const;

    void onCreate() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerDrag(const PointerEvent& e) override;

    /// Puts the fill and handle rectangles at the value.
    void updateVisuals();

    void setValueFromData(float v);

private:
    float clampValue(float v) const;
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    bool ready_ = false;
};

void registerSlider(Registry& r);

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::SliderDirection> {
    static constexpr const char* const kNames[] = {"LeftToRight", "RightToLeft", "BottomToTop",
                                                   "TopToBottom"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 4;
};
}  // namespace engine
