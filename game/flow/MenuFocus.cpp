#include "game/flow/MenuFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/flow/ButtonLook.h"
#include "game/flow/KeyRebind.h"

namespace bramko {

namespace {

void look(engine::ui::Selectable* s, bool on) {
    if (s)
        if (auto* l = s->gameObject().getComponent<ButtonLook>()) l->setFocused(on);
}

// A stick or axis crossing into a direction this frame: one step, not one per frame.
int edge(float now, float before) {
    if (now >= MenuFocus::kStickPress && before < MenuFocus::kStickPress) return 1;
    if (now <= -MenuFocus::kStickPress && before > -MenuFocus::kStickPress) return -1;
    return 0;
}

// The keys' and the left stick's direction, the stick in its own sense (up is up) whatever the level's
// bindings make of it; true while the right stick, the pad's pointer, is moving (then no direction).
bool readDirections(const engine::input::Input& in, float& h, float& v) {
    if (std::abs(in.gamepadAxis("RightX")) >= MenuFocus::kStickPress ||
        std::abs(in.gamepadAxis("RightY")) >= MenuFocus::kStickPress) {
        h = v = 0;
        return true;
    }
    h = in.axisRaw("Horizontal");
    v = in.axisRaw("Vertical");
    float sx = in.gamepadAxis("LeftX"), sy = in.gamepadAxis("LeftY");
    if (std::abs(sx) >= MenuFocus::kStickPress) h = sx;
    if (std::abs(sy) >= MenuFocus::kStickPress) v = sy;
    return false;
}

}  // namespace

std::vector<engine::ui::Selectable*> MenuFocus::controls() const {
    std::vector<engine::ui::Selectable*> out;
    for (auto* s : gameObject().getComponentsInChildren<engine::ui::Selectable>())
        if (s->isInteractable() && s->gameObject().activeInHierarchy()) out.push_back(s);
    return out;
}

void MenuFocus::onCreate() { onCancel.check(*this, "onCancel"); }

void MenuFocus::onEnable() {
    // A panel opened from the keys keeps the keys in charge: its first control takes the focus.
    MenuFocus* before = engagedMenuFocus(world());
    shownAt_ = world().time().frameCount + 1;
    // A direction already held as the panel opens (the hero was running) is no step.
    if (auto* in = engine::input::Input::of(world())) readDirections(*in, lastH_, lastV_);
    if (before && before != this) step(0);
}

void MenuFocus::onDisable() {
    look(focused_.get(), false);
    focused_.reset();
}

bool MenuFocus::hasTheFocus() const {
    for (MenuFocus* m : world().findAll<MenuFocus>())
        if (m != this && m->shownAt_ > shownAt_) return false;
    return true;
}

void MenuFocus::focus(engine::ui::Selectable* s) {
    look(focused_.get(), false);
    focused_ = s;
    look(s, true);
}

void MenuFocus::step(int by) {
    auto list = controls();
    if (list.empty()) return focus(nullptr);
    auto at = std::find(list.begin(), list.end(), focused_.get());
    if (at == list.end()) {
        engine::ui::Selectable* start = nullptr;
        if (first)
            for (auto* s : list)
                if (&s->gameObject() == first.get()) start = s;
        return focus(start ? start : list.front());
    }
    int n = int(list.size());
    int i = ((int(at - list.begin()) + by) % n + n) % n;
    focus(list[size_t(i)]);
}

void MenuFocus::change(int by) {
    engine::ui::Selectable* s = focused_.get();
    if (auto* slider = dynamic_cast<engine::ui::Slider*>(s)) {
        float range = slider->maxValue() - slider->minValue();
        slider->setValue(slider->value() + float(by) * range * kSliderStep);
    } else if (auto* list = dynamic_cast<engine::ui::Dropdown*>(s)) {
        list->setValue(std::clamp(list->value() + by, 0, std::max(0, int(list->options.size()) - 1)));
    } else {
        step(by);
    }
}

void MenuFocus::submit() {
    engine::ui::Selectable* s = focused_.get();
    if (auto* l = s->gameObject().getComponent<ButtonLook>()) l->flashPressed();
    if (auto* b = dynamic_cast<engine::ui::Button*>(s)) {
        b->press();
    } else if (auto* t = dynamic_cast<engine::ui::Toggle*>(s)) {
        t->setIsOn(!t->isOn());
    } else if (auto* d = dynamic_cast<engine::ui::Dropdown*>(s)) {
        int n = int(d->options.size());
        if (n > 0) d->setValue((d->value() + 1) % n);
    }
}

void MenuFocus::onFrame() {
    auto* in = engine::input::Input::of(world());
    if (!in) return;
    float h = 0, v = 0;
    bool pointerStick = readDirections(*in, h, v);
    int dx = edge(h, lastH_), dy = edge(v, lastV_);
    lastH_ = h;
    lastV_ = v;
    engine::Vec2 mouse = in->realMousePosition();
    bool pointerMoved = mouse != lastMouse_ && lastMouse_.x > -1e8f;
    lastMouse_ = mouse;
    if (!hasTheFocus() || anyRebindListening(world())) return;
    if (pointerMoved || pointerStick || in->touchCount() > 0) focus(nullptr);
    if (focused_ && !focused_->gameObject().activeInHierarchy()) focus(nullptr);

    if (in->buttonDown("Cancel") && onCancel.listenerCount() > 0) {
        onCancel.invoke(this, "onCancel");
        return;
    }
    if (dx == 0 && dy == 0) {
        if (focused_ && in->buttonDown("Submit")) submit();
        return;
    }
    if (!focused_) return step(0);  // the first press shows where the focus is
    if (dy != 0)
        step(-dy);  // up is the control above: earlier in the panel
    else
        change(dx);
}

MenuFocus* engagedMenuFocus(engine::World& w) {
    for (MenuFocus* m : w.findAll<MenuFocus>())
        if (m->engaged() && m->hasTheFocus()) return m;
    return nullptr;
}

void MenuFocus::registerType(engine::Registry& r) {
    r.add<MenuFocus>("MenuFocus", "game")
        .field("first", &MenuFocus::first)
        .field("onCancel", &MenuFocus::onCancel);
}

}  // namespace bramko
