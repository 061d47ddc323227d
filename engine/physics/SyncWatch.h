#pragma once
// The physics world's notice that a body's or collider's transform (or layer) changed since the last
// step, so the sync before the next step visits only those (internal to the module).

#include "engine/core/GameObject.h"

namespace engine::physics {

class Body;
class Collider;
class PhysicsWorld;

class SyncWatch final : public TransformWatch {
public:
    ~SyncWatch() override = default;
    void transformChanged(Transform& t) override;

    PhysicsWorld* phys = nullptr;
    Body* body = nullptr;          // the owner: a body ...
    Collider* collider = nullptr;  // ... or a collider
    bool pending = false;          // in the world's list for the next sync
};

}  // namespace engine::physics
