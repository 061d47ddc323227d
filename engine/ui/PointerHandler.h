#pragma once
// Pointer events from the mouse (id -1) and from touches (their ids), in screen pixels (origin top-left).
// A behaviour that also derives from PointerHandler hears the pointer over its object's UI.

#include "engine/core/Math.h"

namespace engine::ui {

struct PointerEvent {
    enum Phase { Down, Move, Up, Cancel };
    int id = -1;  ///< -1 the mouse, otherwise a touch id
    Phase phase = Move;
    Vec2 screenPos;  ///< pixels, origin top-left
};

inline constexpr int kMousePointer = -1;

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    /// The pointer came over this object or one of its children.
    virtual void onPointerEnter(const PointerEvent&) {}
    virtual void onPointerExit(const PointerEvent&) {}
    /// Pressed on this object; the matching up (and click, when released over it) comes here too.
    virtual void onPointerDown(const PointerEvent&) {}
    /// The pointer moved while pressed on this object.
    virtual void onPointerDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onPointerClick(const PointerEvent&) {}
};

}  // namespace engine::ui
