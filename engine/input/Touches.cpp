#include "engine/input/Touches.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine::input {

const char* touchPhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "?";
}

std::optional<TouchPhase> touchPhaseFromName(std::string_view name) {
    for (auto p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended,
                   TouchPhase::Canceled})
        if (equalsNoCase(name, touchPhaseName(p))) return p;
    return std::nullopt;
}

// The first finger down also works the mouse, as on a phone, until it lifts.
void Input::queueTouch(const Event& touch) {
    queue_.push_back(touch);
    FingerKey key{touch.scriptedId, touch.finger};
    if (touch.phase == TouchPhase::Began && !mouseFinger_) mouseFinger_ = key;
    if (mouseFinger_ != key) return;
    if (touch.hasPos) {
        Event move{Event::Kind::MouseMove};
        move.pos = touch.pos;
        move.fromFinger = true;
        queue_.push_back(move);
    }
    bool ends = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    if (touch.phase == TouchPhase::Began || ends) {
        Event button{Event::Kind::Mouse};
        button.code = 0;
        button.down = !ends;
        button.fromFinger = true;
        queue_.push_back(button);
    }
    if (ends) mouseFinger_.reset();
}

// Our id for the event's finger: a timeline's as it gives it, a device finger's the smallest free one
// when it begins; -1 for a device finger never seen going down.
int Input::touchIdFor(const Event& e) {
    if (e.scriptedId) return int(e.finger);
    if (auto f = fingerIds_.find(e.finger); f != fingerIds_.end()) return f->second;
    if (e.phase != TouchPhase::Began) return -1;
    int id = 0;
    while (findTouch(id) != touches_.end()) ++id;
    fingerIds_[e.finger] = id;
    return id;
}

std::vector<Touch>::iterator Input::findTouch(int id) {
    return std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
}

void Input::applyTouch(const Event& e) {
    int id = touchIdFor(e);
    if (id < 0) return;
    auto it = findTouch(id);
    if (e.phase == TouchPhase::Began) {
        if (it == touches_.end()) it = touches_.insert(touches_.end(), Touch{});
        *it = Touch{id, e.pos, {0, 0}, e.pos, TouchPhase::Began};
        return;
    }
    if (it == touches_.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) {
        if (e.scriptedId) log::warn("input: touch {} is {} but is not down", id, touchPhaseName(e.phase));
        return;
    }
    bool ends = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
    if (ends && it->phase == TouchPhase::Began) {
        // A tap inside one frame: the touch shows as begun this frame and as ended the next, so that
        // whoever reads phases sees both.
        carried_.push_back(e);
        return;
    }
    if (e.hasPos) {
        it->deltaPosition += e.pos - it->position;
        it->position = e.pos;
    }
    if (ends) {
        it->phase = e.phase;
        if (!e.scriptedId) fingerIds_.erase(e.finger);
    } else if (it->phase != TouchPhase::Began) {
        it->phase = e.phase;
    }
}

}  // namespace engine::input
