#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSizing.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Fill.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// Every behaviour on o that hears the pointer, as references (a handler may destroy another).
std::vector<Ref<Component>> handlersOn(const GameObject& o) {
    std::vector<Ref<Component>> out;
    for (auto& c : o.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->enabledInHierarchy() && !c->destroyPending())
            out.emplace_back(c.get());
    return out;
}

bool hasHandler(const GameObject& o) { return !handlersOn(o).empty(); }

GameObject* pressTarget(GameObject* o) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (hasHandler(t->gameObject())) return &t->gameObject();
    return nullptr;
}

template <class F>
void dispatch(GameObject* o, F&& f) {
    if (!o) return;
    for (auto& ref : handlersOn(*o)) {
        Component* c = ref.get();
        if (!c) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        c->world().guarded(*c, "pointer event", [&] { f(*h); });
    }
}

}  // namespace

const UiSystem::Hit* UiSystem::hitAt(Vec2 p) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (it->blocks && it->object && it->screen.contains(p)) return &*it;
    return nullptr;
}

GameObject* UiSystem::raycast(Vec2 p) {
    updateLayout();
    const Hit* h = hitAt(p);
    return h ? h->object.get() : nullptr;
}

UiSystem::PointerState& UiSystem::state(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

void UiSystem::updateHover(PointerState& ps, const Hit* h, const PointerEvent& e) {
    std::vector<Ref<GameObject>> now;
    if (h && !h->list)
        for (Transform* t = h->object ? &h->object->transform() : nullptr; t; t = t->parent())
            if (hasHandler(t->gameObject())) now.emplace_back(&t->gameObject());
    auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* o) {
        return std::any_of(v.begin(), v.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
    };
    std::vector<Ref<GameObject>> before = std::move(ps.hovered);
    ps.hovered = now;
    for (auto& o : before)
        if (o && !contains(now, o.get())) dispatch(o.get(), [&](PointerHandler& hd) { hd.onPointerExit(e); });
    for (auto& o : now)
        if (o && !contains(before, o.get()))
            dispatch(o.get(), [&](PointerHandler& hd) { hd.onPointerEnter(e); });
}

void UiSystem::pointer(const PointerEvent& e) {
    updateLayout();
    PointerState* ps = &state(e.id);
    ps->pos = e.screenPos;
    if (e.phase == PointerEvent::Down) ps->downPos = e.screenPos;
    guiEvents_.push_back({e.phase, e.screenPos, ps->downPos, world_.time().frameCount});
    if (guiEvents_.size() > 64) guiEvents_.erase(guiEvents_.begin(), guiEvents_.begin() + 32);
    const Hit* h = hitAt(e.screenPos);
    Hit hit = h ? *h : Hit{};
    h = h ? &hit : nullptr;  // the list may change under the callbacks
    int id = e.id;
    auto again = [this, id]() -> PointerState& { return state(id); };  // callbacks may add pointers

    switch (e.phase) {
        case PointerEvent::Move:
            updateHover(*ps, h, e);
            if (GameObject* p = again().pressed.get())
                dispatch(p, [&](PointerHandler& hd) { hd.onPointerDrag(e); });
            return;
        case PointerEvent::Down: {
            updateHover(*ps, h, e);
            ps = &again();
            bool listOpen = false;
            for (Dropdown* d : world_.findAll<Dropdown>())
                if (d->isShown()) listOpen = true;
            if (listOpen && !(h && h->list)) {
                // A click outside a shown list closes it and goes no further.
                for (Dropdown* d : world_.findAll<Dropdown>()) d->hide();
                return;
            }
            if (h && h->list) {
                ps->listPressed = h->list;
                ps->listItem = h->item;
                return;
            }
            GameObject* target = h ? pressTarget(h->object.get()) : nullptr;
            ps->pressed = target;
            dispatch(target, [&](PointerHandler& hd) { hd.onPointerDown(e); });
            return;
        }
        case PointerEvent::Up:
        case PointerEvent::Cancel: {
            Ref<Dropdown> list = ps->listPressed;
            int item = ps->listItem;
            Ref<GameObject> pressed = ps->pressed;
            ps->listPressed.reset();
            ps->listItem = -1;
            ps->pressed.reset();
            if (Dropdown* d = list.get()) {
                if (e.phase == PointerEvent::Up && h && h->list == d && h->item == item) {
                    d->hide();
                    d->setValue(item);
                }
            } else if (GameObject* p = pressed.get()) {
                dispatch(p, [&](PointerHandler& hd) { hd.onPointerUp(e); });
                if (e.phase == PointerEvent::Up && h && pressed.get() &&
                    pressTarget(h->object.get()) == pressed.get())
                    dispatch(pressed.get(), [&](PointerHandler& hd) { hd.onPointerClick(e); });
            }
            if (id != kMousePointer) {
                // A finger (or a scripted click) that lifts is gone: it leaves whatever it was over.
                updateHover(again(), nullptr, e);
                std::erase_if(pointers_, [id](const PointerState& s) { return s.id == id; });
            } else if (e.phase == PointerEvent::Cancel) {
                updateHover(again(), nullptr, e);
            }
            return;
        }
    }
}

bool UiSystem::click(GameObject& o) {
    updateLayout();
    Rect r;
    if (!screenRectOf(o, r)) {
        log::warn("ui: cannot click '{}': it is not on an active canvas", o.path());
        return false;
    }
    Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    const Hit* h = hitAt(c);
    GameObject* target = h ? pressTarget(h->object.get()) : nullptr;
    bool reaches = false;
    for (Transform* t = &o.transform(); t && target; t = t->parent())
        if (&t->gameObject() == target) reaches = true;
    if (!reaches)
        log::warn("ui: a click on '{}' lands on {}", o.path(),
                  h && h->object ? "'" + h->object->path() + "'" : std::string("nothing that takes clicks"));
    Ref<GameObject> keep(&o);
    pointer({kScriptPointer, PointerEvent::Down, c});
    pointer({kScriptPointer, PointerEvent::Up, c});
    return reaches && keep;
}

void UiSystem::sceneSwitched(World&) {
    // Presses do not carry over a scene change: whatever survived it (a hold button in the persistent
    // scene) is let go, so it does not stay held by a finger it will never hear again.
    std::vector<PointerState> old = std::move(pointers_);
    pointers_.clear();
    for (auto& ps : old) {
        PointerEvent e{ps.id, PointerEvent::Cancel, ps.pos};
        if (GameObject* p = ps.pressed.get()) dispatch(p, [&](PointerHandler& hd) { hd.onPointerUp(e); });
        for (auto& o : ps.hovered)
            if (o) dispatch(o.get(), [&](PointerHandler& hd) { hd.onPointerExit(e); });
    }
    pointers_.clear();
}

}  // namespace engine::ui
