/*
 * Works out each frame how far the camera must shift to bring the raised target to the middle of
 * the view, then eases it there with smoothDamp. The component's velocity is the spring's memory
 * between frames.
 */
#include "game/world/newcam.h"

#include <algorithm>

#include "engine/core/World.h"

namespace bramko {

namespace {
constexpr engine::Vec3 kAboveTarget{0, 0.75f, 0};  // units: the view centres this far above the target
}  // namespace

engine::Vec3 smoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime,
                        float deltaTime) {
    // A frame of no length moves nothing and keeps velocity, so the motion later resumes at the
    // same speed.
    if (deltaTime <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A close fit of exp(-x) that stays stable for long frames.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    engine::Vec3 change = current - target;
    engine::Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    engine::Vec3 out = target + (change + temp) * e;
    // Never overshoot: arriving stops the spring.
    engine::Vec3 toTarget = target - current;
    engine::Vec3 toOut = out - target;
    // A positive dot product means out lies beyond the target: going from 0 to 10, an out of 10.2
    // gives 10 * 0.2 > 0 and is set back to 10.
    if (toTarget.x * toOut.x + toTarget.y * toOut.y + toTarget.z * toOut.z > 0) {
        out = target;
        velocity = {0, 0, 0};
    }
    return out;
}

void newcam::onFirstFrame() { cam = gameObject().getComponent<engine::render::Camera>(); }

void newcam::onFrame() {
    if (!target) return;
    engine::Vec3 p = target->position() + kAboveTarget;
    // d is the target's depth, so c is the middle of the view at that same depth and p - c shifts
    // the camera sideways without changing its distance.
    float d = cam->worldToViewport(p).z;
    engine::Vec3 c = cam->viewportToWorld({0.5f, 0.5f, d});
    engine::Vec3 destination = transform().position() + (p - c);
    transform().setPosition(
        smoothDamp(transform().position(), destination, velocity, dampTime, world().time().deltaTime));
}

void newcam::registerType(engine::Registry& r) {
    r.add<newcam>("newcam", "game")
        .field("dampTime", &newcam::dampTime)
        .field("velocity", &newcam::velocity)
        .field("target", &newcam::target);
}

}  // namespace bramko
