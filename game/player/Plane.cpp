/*
 * Flies the aeroplane by input and keeps it inside the camera's view. The first frame picks the
 * start: the saved checkpoint if there is one, else the GameMaster's position. After that each
 * frame stores the wanted velocity and the physics step applies it.
 */
#include "game/player/Plane.h"

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/foundation/GameMaster.h"
#include "game/foundation/Names.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko {

void Plane::onFirstFrame() {
    engine::World& w = world();
    engine::Store& store = w.store();
    // The stored x stands for the whole checkpoint: without it neither y nor the tagged objects
    // are restored.
    if (store.hasKey(keys::X.name)) {
        transform().setPosition(
            {store.getFloat(keys::X.name) + kAheadOfCheckpoint, store.getFloat(keys::Y.name), 0});
        for (std::string_view tag : {tags::D, tags::O, tags::G}) _LoadCoords(std::string(tag));
    } else if (GameMaster* gm = w.findFirst<GameMaster>()) {
        transform().setPosition(gm->transform().position());
    } else {
        engine::log::warn("Plane: the scene has no GameMaster; the aeroplane starts where it stands");
    }
    anim = gameObject().getComponent<engine::anim::Animator>();
    rb = gameObject().getComponent<engine::physics::Body>();
}

// The tag is also the store key. If the object is missing or its text gives no position, nothing
// moves.
void Plane::_LoadCoords(std::string tag) {
    engine::World& w = world();
    engine::GameObject* o = w.findWithTag(tag);
    if (!o) return;
    auto at = keys::positionFromText(w.store().getString(tag));
    if (!at) return;
    o->transform().setPosition({at->x, at->y, 0});
}

void Plane::onFrame() {
    auto* in = engine::input::Input::of(world());
    movement_ =
        in ? engine::Vec2{in->axis("Horizontal") * speed.x, in->axis("Vertical") * speed.y} : engine::Vec2{};
    // Comes before the check below, so the view limit holds even without an animator or a body.
    keepInView();
    if (!anim || !rb) return;
    float vy = rb->velocity().y;
    anim->setBool("down", vy < 0);
    anim->setBool("up", vy > 0);
}

void Plane::keepInView() {
    engine::render::Camera* cam = engine::render::Camera::main(world());
    if (!cam) return;
    engine::Vec3 p = transform().position();
    // The view's edges are asked for at the plane's own distance: a camera at z = -10 and a plane
    // at z = 0 give 10.
    float depth = p.z - cam->transform().position().z;
    engine::Vec3 lo = cam->viewportToWorld({0, 0, depth});
    engine::Vec3 hi = cam->viewportToWorld({1, 1, depth});
    // With edges at -9 and 9, an x of 12 becomes 9; z is kept.
    engine::Vec3 kept{engine::clampf(p.x, lo.x, hi.x), engine::clampf(p.y, lo.y, hi.y), p.z};
    if (kept.x != p.x || kept.y != p.y) transform().setPosition(kept);
}

void Plane::onPhysicsStep() {
    // Replaces both components each step, so the plane stops as soon as the axes return to 0.
    if (rb) rb->setVelocity(movement_);
    auto* in = engine::input::Input::of(world());
    if (anim && in) anim->setBool("fire", in->button("Fire1"));
}

void Plane::registerType(engine::Registry& r) {
    r.add<Plane>("Plane", "game").field("speed", &Plane::speed).op("_LoadCoords", &Plane::_LoadCoords);
}

}  // namespace bramko
