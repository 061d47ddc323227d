/*
 * Turns pointer, focus and key-press events into one visible state and paints the image to match.
 * The events set flags and a frame counter, state() ranks them, and show() applies the tint.
 * Pointer handlers leave the repaint to the next onFrame, while focus changes and flashes repaint
 * at once.
 */
#include "game/flow/ButtonLook.h"

#include "engine/core/GameObject.h"
#include "game/flow/My_Move.h"

namespace bramko {

namespace {
constexpr int kFlashFrames = 6;  // frames a key press shows the pressed look

engine::Color times(engine::Color a, engine::Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

ButtonLook::State ButtonLook::state() const {
    // The order is the ranking: a press hides focus, and focus hides hover.
    if (hold_ || flashFrames_ > 0) return State::Pressed;
    if (focused_) return State::Focus;
    if (hovered_) return State::Hover;
    return State::Normal;
}

void ButtonLook::onFirstFrame() {
    image_ = gameObject().getComponent<engine::ui::Image>();
    // Kept once as the untinted colour. Tints multiply this and not the current colour, so they do
    // not build up frame after frame.
    if (image_) base_ = image_->color;
    show();
}

void ButtonLook::onFrame() {
    if (flashFrames_ > 0) --flashFrames_;
    show();
}

void ButtonLook::onDisable() {
    // A panel closed under the pointer must not come back lit.
    hovered_ = hold_ = false;
    // focused_ is left alone here, because the menu owns it through setFocused.
    flashFrames_ = 0;
    show();
}

void ButtonLook::onPointerEnter(const engine::ui::PointerEvent&) {
    hovered_ = true;
    wobble(true);
}

void ButtonLook::onPointerExit(const engine::ui::PointerEvent&) {
    hovered_ = hold_ = false;
    // A control that still has the focus goes on wobbling after the pointer leaves.
    wobble(focused_);
}

void ButtonLook::setFocused(bool on) {
    // Compared before focused_ is overwritten, so repeated calls do not restart the wobble. Losing
    // focus under the pointer passes true and keeps it going.
    if (on != focused_) wobble(on || hovered_);
    focused_ = on;
    show();
}

void ButtonLook::wobble(bool on) {
    for (My_Move* m : gameObject().getComponentsInChildren<My_Move>(true)) {
        if (&m->gameObject() == &gameObject()) continue;
        if (on)
            m->_Enter();
        else
            m->_Exit();
    }
}

void ButtonLook::flashPressed() {
    flashFrames_ = kFlashFrames;
    show();
}

void ButtonLook::show() {
    if (!image_) return;
    switch (state()) {
        case State::Normal: image_->color = base_; break;
        // A base of (0.5, 0.5, 0.5, 1) with the default hoverColor gives (0.5, 0.475, 0.35, 1).
        case State::Hover: image_->color = times(base_, hoverColor); break;
        case State::Focus: image_->color = times(base_, focusColor); break;
        case State::Pressed: image_->color = times(base_, pressedColor); break;
    }
}

void ButtonLook::registerType(engine::Registry& r) {
    r.add<ButtonLook>("ButtonLook", "game")
        .field("hoverColor", &ButtonLook::hoverColor)
        .field("focusColor", &ButtonLook::focusColor)
        .field("pressedColor", &ButtonLook::pressedColor);
}

}  // namespace bramko
