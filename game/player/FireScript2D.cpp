/*
 * Turns a press of the fire control into a bullet copied from a loaded prefab. The press goes
 * through a time check first; then the copy is placed at the muzzle, given its velocity and angle,
 * and set to vanish after its lifetime. The flag for the firing animation is raised last, so a
 * press that fails the check or the load leaves it alone.
 */
#include "game/player/FireScript2D.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"

namespace bramko {

namespace {
// Seconds already waited after an on-screen press: more than any fire rate, so the next press fires.
constexpr float kWaitedLongEnough = 10;
}  // namespace

void FireScript2D::_FireAndroid(bool b) {
    (void)b;
    Fire();
    // Every later press fires at once: only the first of a scene waits for fireRate.
    curTimeout_ = kWaitedLongEnough;
}

void FireScript2D::Fire() {
    engine::World& w = world();
    // Adds one frame's time per press, not the time between presses. With fireRate 0.5 and frames
    // of 0.02 s, the first press reaches 0.02 and does not shoot; the next starts from 10 and
    // does.
    curTimeout_ += w.time().deltaTime;
    if (curTimeout_ <= fireRate) return;
    curTimeout_ = 0;

    std::string error;
    auto prefab = w.assets().load<engine::Prefab>(std::string(resources::BulletBramko), error);
    if (!prefab || !prefab->root) {
        engine::log::error("FireScript2D: resource '{}': {}", resources::BulletBramko, error);
        return;
    }
    engine::Vec3 muzzle = gunPoint->position();
    engine::GameObject& shot = w.instantiate(*prefab->root, muzzle, engine::Quat::identity());

    engine::Vec3 right = gunPoint->right();
    engine::Vec3 v = transform().rotation().rotate(right * speed);
    if (auto* rb = shot.getComponent<engine::physics::Body>()) rb->setVelocity({v.x, v.y});
    // Turns the muzzle's direction into degrees for the sprite: right = (0, 1) gives 90.
    float angle = std::atan2(right.y, right.x) * 180.0f / float(M_PI);
    shot.transform().setRotation(engine::Quat::euler({0, 0, angle}));

    PlayClip(fire, transform().position(), 0);
    // A delayed removal, so the bullet flies for destroy_time seconds first.
    w.destroy(&shot, destroy_time);
    fire1 = true;
}

void FireScript2D::PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clipToPlay,
                            engine::Vec3 posToPlay, int clipPriority) {
    My_Play_Sound::PlayClip(world(), clipToPlay, posToPlay, clipPriority);
}

void FireScript2D::registerType(engine::Registry& r) {
    r.add<FireScript2D>("FireScript2D", "game")
        .field("destroy_time", &FireScript2D::destroy_time)
        .field("speed", &FireScript2D::speed)
        .field("bullet", &FireScript2D::bullet)
        .field("gunPoint", &FireScript2D::gunPoint)
        .field("fireRate", &FireScript2D::fireRate)
        .field("zRotate", &FireScript2D::zRotate)
        .field("fire", &FireScript2D::fire)
        .field("minAngle", &FireScript2D::minAngle)
        .field("maxAngle", &FireScript2D::maxAngle)
        .field("fire1", &FireScript2D::fire1)
        .op("_FireAndroid", &FireScript2D::_FireAndroid)
        .op("FireAnim", &FireScript2D::FireAnim)
        .op("NotFireAnim", &FireScript2D::NotFireAnim);
}

}  // namespace bramko
