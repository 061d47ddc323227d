/*
 * Holds the settings common to the collision shapes and ties a collider's enabled state to its
 * place in the physics world. Enabling looks up the world and registers the collider; disabling or
 * destroying takes it out again. The setters validate, store and then call shapeChanged, which has
 * the world destroy and recreate the fixtures from the stored fields. The queries at the end read
 * those fixtures directly.
 */
#include "engine/physics/Collider.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shapes.h"

namespace engine::physics {

Collider::~Collider() {
    // Removal sets slot_ to -1, so a collider that was already disabled is not removed twice.
    if (phys_ && slot_ >= 0) phys_->removeCollider(*this);
}

void Collider::onEnable() {
    phys_ = PhysicsWorld::of(world());
    if (phys_) phys_->addCollider(*this);
}

void Collider::onDisable() {
    if (phys_ && slot_ >= 0) phys_->removeCollider(*this);
}

void Collider::shapeChanged() {
    // Outside the world the new value just stays in its field; createFixtures reads it when the
    // collider joins.
    if (phys_ && slot_ >= 0) phys_->rebuild(*this);
}

void Collider::setTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    shapeChanged();
}

void Collider::setFriction(float f) {
    // NaN compares false with everything, so f < 0 alone would let it through.
    if (!std::isfinite(f) || f < 0) {
        log::error("{}: collider refused a friction that is not a finite number of 0 or more",
                   gameObject().path());
        return;
    }
    if (f == friction_) return;
    friction_ = f;
    shapeChanged();  // contacts mix the material when they start, so touching ones start again
}

void Collider::setBounciness(float b) {
    if (!std::isfinite(b) || b < 0) {
        log::error("{}: collider refused a bounciness that is not a finite number of 0 or more",
                   gameObject().path());
        return;
    }
    if (b == bounciness_) return;
    bounciness_ = b;
    shapeChanged();
}

void Collider::setDensity(float d) {
    if (!std::isfinite(d) || d < 0) {
        log::error("{}: collider refused a density that is not a finite number of 0 or more",
                   gameObject().path());
        return;
    }
    density_ = d;
    // Unlike the other setters there is no test for an equal value, so setting the same density
    // rebuilds too.
    shapeChanged();
}

void Collider::setOffset(Vec2 o) {
    if (!isFinite(o)) {
        log::error("{}: collider refused an offset that is not a finite number", gameObject().path());
        return;
    }
    if (o == offset_) return;
    offset_ = o;
    shapeChanged();
}

Rect Collider::bounds() const {
    if (fixtureCount_ == 0) {
        Vec3 p = transform().position();
        return {p.x, p.y, 0, 0};
    }
    // A collider's fixtures share one host body, so the first one's transform serves them all.
    const b2Transform& xf = fixtures_[0]->GetBody()->GetTransform();
    // Box2D pads polygons with a thin skin; the bounds are of the shape as given.
    auto shapeBox = [&](b2Fixture* f) {
        b2AABB b;
        f->GetShape()->ComputeAABB(&b, xf, 0);
        if (f->GetShape()->GetType() == b2Shape::e_polygon) {
            float r = f->GetShape()->m_radius;
            b.lowerBound += b2Vec2(r, r);
            b.upperBound -= b2Vec2(r, r);
        }
        return b;
    };
    b2AABB box = shapeBox(fixtures_[0]);
    // A capsule has up to three fixtures; the result is the box around their union.
    for (int i = 1; i < fixtureCount_; ++i) box.Combine(shapeBox(fixtures_[size_t(i)]));
    return {box.lowerBound.x, box.lowerBound.y, box.upperBound.x - box.lowerBound.x,
            box.upperBound.y - box.lowerBound.y};
}

bool Collider::overlapPoint(Vec2 p) const {
    if (!isFinite(p)) return false;
    // With no fixtures the loop does not run and the answer is false. Triggers count as well,
    // since TestPoint looks at the shape alone.
    for (int i = 0; i < fixtureCount_; ++i)
        if (fixtures_[size_t(i)]->TestPoint(b2Vec2(p.x, p.y))) return true;
    return false;
}

void registerCollider(Registry& r) {
    r.addAbstract<Collider>("Collider", "physics")
        .property("isTrigger", &Collider::isTrigger, &Collider::setTrigger)
        .property("friction", &Collider::friction, &Collider::setFriction)
        .property("bounciness", &Collider::bounciness, &Collider::setBounciness)
        .property("density", &Collider::density, &Collider::setDensity)
        .property("offset", &Collider::offset, &Collider::setOffset);
}

}  // namespace engine::physics
