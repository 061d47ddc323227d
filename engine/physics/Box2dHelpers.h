#pragma once
// Conversions and small Box2D helpers shared by the physics world's files (internal to the module).

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace engine::physics {

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
inline bool finite2(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

inline Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// World rotation about z in radians.
inline float worldAngle(const Transform& t) { return t.rotation().eulerAngles().z * kDegToRad; }

inline bool samePosition(Vec2 a, b2Vec2 b) {
    // Reading a child's world position back through its parents rounds by a few ulps; that is no move.
    float tol = 1e-6f * (1 + std::max(std::fabs(a.x), std::fabs(a.y)));
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

inline bool sameAngle(float a, float b) {
    float d = std::remainder(a - b, 2 * kPi);
    return std::fabs(d) <= 1e-5f;
}

inline bool samePlacement(const Placement& a, const Placement& b) {
    auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-5f * (1 + std::fabs(x)); };
    return near(a.position.x, b.position.x) && near(a.position.y, b.position.y) &&
           sameAngle(a.angle, b.angle) && near(a.scale.x, b.scale.x) && near(a.scale.y, b.scale.y);
}

// Box2D does not wake a sleeping body when scenery under it moves or changes shape; we do, so it
// notices (and its contacts carry on instead of lapsing while it sleeps).
inline void wakeTouching(b2Body* host) {
    if (host->GetType() != b2_staticBody) host->SetAwake(true);
    for (b2ContactEdge* e = host->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

template <class F>
class QueryAll : public b2QueryCallback {
public:
    explicit QueryAll(F f) : f_(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

private:
    F f_;
};

}  // namespace engine::physics
