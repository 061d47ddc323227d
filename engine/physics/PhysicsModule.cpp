/*
 * Puts the physics types into a registry and gives a world its PhysicsWorld subsystem; when
 * PhysicsWorld::of already finds one, install leaves the world as it is, so repeating it is
 * harmless.
 */
#include "engine/physics/PhysicsModule.h"

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

void registerTypes(Registry& r) {
    registerBody(r);
    registerCollider(r);
    registerBoxCollider(r);
    registerCircleCollider(r);
    registerCapsuleCollider(r);
}

void install(World& w, bool) {
    if (PhysicsWorld::of(w)) return;
    w.addSubsystem(std::make_unique<PhysicsWorld>(w));
}

}  // namespace engine::physics
