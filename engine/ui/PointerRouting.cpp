#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

constexpr size_t kGuiEventsKept = 64;  // pointer events the GUI pass may still ask about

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
    PointerState& ps = state(e.id);
    ps.pos = e.screenPos;
    if (e.phase == PointerEvent::Down) ps.downPos = e.screenPos;
    guiEvents_.push_back({e.phase, e.screenPos, ps.downPos, world_.time().frameCount});
    if (guiEvents_.size() > kGuiEventsKept)
        guiEvents_.erase(guiEvents_.begin(), guiEvents_.begin() + kGuiEventsKept / 2);
    const Hit* found = hitAt(e.screenPos);
    Hit hit = found ? *found : Hit{};  // a copy: the list may change under the callbacks
    const Hit* h = found ? &hit : nullptr;
    // The callbacks below may add pointers, so each step looks its pointer up again.
    switch (e.phase) {
        case PointerEvent::Move: return pointerMove(e, h);
        case PointerEvent::Down: return pointerDown(e, h);
        case PointerEvent::Up:
        case PointerEvent::Cancel: return pointerUp(e, h);
    }
}

void UiSystem::pointerMove(const PointerEvent& e, const Hit* h) {
    updateHover(state(e.id), h, e);
    if (GameObject* p = state(e.id).pressed.get())
        dispatch(p, [&](PointerHandler& hd) { hd.onPointerDrag(e); });
}

void UiSystem::pointerDown(const PointerEvent& e, const Hit* h) {
    updateHover(state(e.id), h, e);
    if (closeShownLists(h)) return;
    PointerState& ps = state(e.id);
    if (h && h->list) {
        ps.listPressed = h->list;
        ps.listItem = h->item;
        return;
    }
    GameObject* target = h ? pressTarget(h->object.get()) : nullptr;
    ps.pressed = target;
    dispatch(target, [&](PointerHandler& hd) { hd.onPointerDown(e); });
}

// A press outside a shown list closes it and goes no further.
bool UiSystem::closeShownLists(const Hit* h) {
    if (h && h->list) return false;
    std::vector<Dropdown*> all = world_.findAll<Dropdown>();
    if (std::none_of(all.begin(), all.end(), [](Dropdown* d) { return d->isShown(); })) return false;
    for (Dropdown* d : all) d->hide();
    return true;
}

// The up goes to what was pressed, and a click too when the pointer is still over it.
void UiSystem::pointerUp(const PointerEvent& e, const Hit* h) {
    PointerState& ps = state(e.id);
    Ref<Dropdown> list = ps.listPressed;
    int item = ps.listItem;
    Ref<GameObject> pressed = ps.pressed;
    ps.listPressed.reset();
    ps.listItem = -1;
    ps.pressed.reset();
    bool up = e.phase == PointerEvent::Up;
    if (Dropdown* d = list.get()) {
        if (up && h && h->list == d && h->item == item) {
            d->hide();
            d->setValue(item);
        }
    } else if (GameObject* p = pressed.get()) {
        dispatch(p, [&](PointerHandler& hd) { hd.onPointerUp(e); });
        if (up && h && pressed.get() && pressTarget(h->object.get()) == pressed.get())
            dispatch(pressed.get(), [&](PointerHandler& hd) { hd.onPointerClick(e); });
    }
    if (e.id != kMousePointer) {
        // A finger (or a scripted click) that lifts is gone: it leaves whatever it was over.
        updateHover(state(e.id), nullptr, e);
        std::erase_if(pointers_, [id = e.id](const PointerState& s) { return s.id == id; });
    } else if (!up) {
        updateHover(state(e.id), nullptr, e);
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
