/*
 * Turns presses and drags into a value and moves the fill and handle to match. A pointer position
 * becomes a fraction of the rectangle, then a value, which setValue clamps, stores, shows and
 * reports to the listeners. Changes from data take the silent path, and until onCreate sets ready_
 * they are stored as they come.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace engine::ui {

// min_ may lie above max_, so the ends are sorted first: with min 10 and max 0, a value of 12
// becomes 10.
float Slider::clampValue(float v) const {
    if (!std::isfinite(v)) v = min_;
    float lo = std::fmin(min_, max_), hi = std::fmax(min_, max_);
    v = clampf(v, lo, hi);
    if (whole_) v = std::round(v);
    return v;
}

// Data sets the range and the value in any order: they are reconciled once the slider is created.
void Slider::setMinValue(float v) {
    min_ = v;
    if (ready_) setValueWithoutNotify(value_);
}
void Slider::setMaxValue(float v) {
    max_ = v;
    if (ready_) setValueWithoutNotify(value_);
}
void Slider::setWholeNumbers(bool on) {
    whole_ = on;
    if (ready_) setValueWithoutNotify(value_);
}
// With the default range 0..1, a value of 50 read before a maxValue of 100 would be cut to 1 if it
// were clamped here.
void Slider::setValueFromData(float v) {
    if (ready_)
        setValueWithoutNotify(v);
    else
        value_ = v;
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    updateVisuals();
}

// The comparison follows clamping, so dragging on past an end reports nothing more. The value is
// stored before the listeners run, so they read the new one.
void Slider::setValue(float v) {
    float nv = clampValue(v);
    if (nv == value_) return;
    value_ = nv;
    updateVisuals();
    onValueChanged.invoke(this, "onValueChanged", value_);
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero. A reversed range works: min 10, max 0 and value 7.5 give
    // 0.25.
    if (max_ == min_) return 0;
    return clamp01((value_ - min_) / (max_ - min_));
}

// Screen y grows downwards, so BottomToTop measures from yMax. A press 50 pixels into a 200 pixel
// width gives 0.25, or 2.5 in a range of 0..10.
float Slider::valueAt(Vec2 p, const Rect& r) const {
    float t = 0;
    switch (direction) {
        case SliderDirection::LeftToRight: t = r.width > 0 ? (p.x - r.x) / r.width : 0; break;
        case SliderDirection::RightToLeft: t = r.width > 0 ? (r.xMax() - p.x) / r.width : 0; break;
        case SliderDirection::BottomToTop: t = r.height > 0 ? (r.yMax() - p.y) / r.height : 0; break;
        case SliderDirection::TopToBottom: t = r.height > 0 ? (p.y - r.y) / r.height : 0; break;
    }
    return lerpf(min_, max_, clamp01(t));
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    auto set = [&](UiRect& r, float lo, float hi) {
        if (vertical) {
            r.anchorMin.y = lo;
            r.anchorMax.y = hi;
        } else {
            r.anchorMin.x = lo;
            r.anchorMax.x = hi;
        }
    };
    if (UiRect* f = fillRect.get()) {
        if (reversed)
            set(*f, 1 - t, 1);
        else
            set(*f, 0, t);
    }
    if (UiRect* h = handleRect.get()) {
        float at = reversed ? 1 - t : t;
        set(*h, at, at);
    }
}

void Slider::onCreate() {
    onValueChanged.check(*this, "onValueChanged");
    ready_ = true;
    value_ = clampValue(value_);
    updateVisuals();
}

void Slider::onPointerDown(const PointerEvent& e) {
    if (!isInteractable()) return;
    if (UiRect* r = gameObject().getComponent<UiRect>()) setValue(valueAt(e.screenPos, r->screenRect()));
}

void Slider::onPointerDrag(const PointerEvent& e) { onPointerDown(e); }

void registerSlider(Registry& r) {
    r.add<Slider>("Slider", "ui", "Selectable")
        .field("onValueChanged", &Slider::onValueChanged)
        .field("fillRect", &Slider::fillRect)
        .field("handleRect", &Slider::handleRect)
        .field("direction", &Slider::direction)
        .property("minValue", &Slider::minValue, &Slider::setMinValue)
        .property("maxValue", &Slider::maxValue, &Slider::setMaxValue)
        .property("wholeNumbers", &Slider::wholeNumbers, &Slider::setWholeNumbers)
        .property("value", &Slider::value, &Slider::setValueFromData)
        .op("SetValue", &Slider::setValue);
}

}  // namespace engine::ui
