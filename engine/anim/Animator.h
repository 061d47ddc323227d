#pragma once
// Plays an animation controller on its object: picks states from its parameters, steps the clip,
// calls the clip's events and shows the current frame through the object's SpriteRenderer.
// The animation system steps every running animator once per frame, after the after-frame calls,
// by the frame's game time (so a time scale of 0 holds every animation).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::render {
class SpriteRenderer;
}

namespace engine::anim {

class Animator : public Behaviour {
public:
    /// Playback rate: 1 is normal, 0 holds the current frame.
    float speed = 1;

    /// The controller as loaded; assigning one starts it afresh from its defaults.
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    void setController(const std::shared_ptr<AnimatorController>& c);
    /// The controller that plays now (the same as controller() unless swapped at run time).
    const std::shared_ptr<AnimatorController>& runtimeController() const { return controller_; }
    /// Swaps the controller while playing: parameters whose name and type match keep their values,
    /// and the new controller starts at its default state.
    void setRuntimeController(const std::shared_ptr<AnimatorController>& c);

    // Parameters. An unknown name (or one of another type) warns once and changes nothing.
    void setBool(std::string_view name, bool v);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    void setFloat(std::string_view name, float v);
    void setInteger(std::string_view name, int v);
    bool getBool(std::string_view name) const;
    float getFloat(std::string_view name) const;
    int getInteger(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    /// Name of the state playing now ("" without a controller).
    const std::string& currentStateName() const;
    int currentState() const { return state_; }
    /// Seconds into the current state.
    float stateTime() const { return time_; }
    /// Clip lengths into the current state (1 = one pass through the clip).
    float normalizedTime() const;
    /// Jumps to a state by name; false (with a warning) for an unknown one.
    bool play(std::string_view stateName);

    /// Steps by dt seconds (the animation system calls it with the frame's game time).
    void advance(float dt);

    void onCreate() override;

    int slot = -1;  // kept by the animation system

private:
    int param(std::string_view name, ParamType type, const char* what) const;
    void enter(int state);
    void fireEvents(float from, float to, bool includeFrom);
    bool conditionsHold(const AnimTransition& t) const;
    void showFrame();

    std::shared_ptr<AnimatorController> controller_;
    std::vector<float> values_;
    int state_ = -1;
    float time_ = 0;
    bool entered_ = false;  // the state's entry (its time-0 events) has run
    Ref<render::SpriteRenderer> renderer_;
};

void registerAnimator(Registry& r);

}  // namespace engine::anim
