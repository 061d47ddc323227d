#pragma once
// The aeroplane of the flying level: flown freely with the "Horizontal" and "Vertical" axes and kept
// inside the camera's view. After a checkpoint it starts just ahead of it and puts the three marked
// objects of the level back where the checkpoint saw them.

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class Plane : public engine::Behaviour {
public:
    /// How far ahead of a stored checkpoint the aeroplane starts, units.
    static constexpr float kAheadOfCheckpoint = 7;

    /// Units/s per unit of axis input, x and y.
    engine::Vec2 speed{50, 50};

    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;

    /// The velocity chosen this frame, units/s.
    engine::Vec2 movement() const { return movement_; }

    static void registerType(engine::Registry& r);

private:
    /// Moves the first object tagged tag to the position stored under the key tag, when there is one.
    void _LoadCoords(std::string tag);
    /// Keeps the aeroplane inside the main camera's view.
    void keepInView();

    engine::Vec2 movement_;
    engine::Ref<engine::physics::Body> rb;
    engine::Ref<engine::anim::Animator> anim;
};

}  // namespace bramko
