/*
 * After each frame's update the weapon reads the facing from flipParent's scale, turns the arm,
 * mirrors the carrier if the mouse is on its other side, and only then looks at the fire button
 * and R. A shot scatters its pellets around shootPoint's right axis and sends each one out as a
 * copied bullet or a ray. Reloading is a coroutine that runs across frames and shares reload and
 * bulletCountInt with the frame code: while reload is set, the weapon still aims and turns but
 * does not fire.
 */
#include "game/player/Weapon2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/player/Weapon2DTarget.h"

namespace bramko {

namespace {
constexpr float kRadToDeg = 180.0f / float(M_PI);

// A point drawn evenly from inside the unit circle.
engine::Vec3 insideUnitCircle(engine::Random& rng) {
    float angle = rng.range(0, 2 * float(M_PI));
    // The square root keeps the spread even by area: a draw of 0.25 gives radius 0.5, and that
    // inner circle holds a quarter of the area. Without it the points would crowd the centre.
    float radius = std::sqrt(rng.value());
    return {radius * std::cos(angle), radius * std::sin(angle), 0};
}

}  // namespace

void Weapon2D::onCreate() { bulletCountInt = bulletCount; }

void Weapon2D::onFirstFrame() {
    // Without a carrier to face by, the weapon neither turns nor fires: say so once.
    if (!flipParent)
        engine::log::error("Weapon2D on '{}': no flipParent, so it does nothing", gameObject().path());
}

void Weapon2D::onAfterFrame() {
    if (!flipParent) return;
    // The facing is read afresh from the scale, so a carrier mirrored by other code is followed
    // too.
    invert = flipParent->localScale().x < 0 ? -1.0f : 1.0f;
    // Aiming comes first because it refreshes mouse, which the facing test below compares with the
    // carrier's x. A mouse exactly at that x flips nothing.
    if (zRotate) aim();
    float px = flipParent->position().x;
    if ((mouse.x < px && invert == 1) || (mouse.x > px && invert == -1)) flip();
    if (reload) return;
    auto* in = engine::input::Input::of(world());
    if (in && in->mouseButton(kFireButton)) {
        // An empty magazine reloads when the button is held, not at the moment the last shot
        // leaves.
        if (bulletCountInt <= 0) {
            startReload();
        } else {
            timeout += world().time().frameTime;
            // The time must exceed fireRate and restarts from 0, dropping the surplus: at fireRate
            // 1 with 0.4 s frames, a held button shoots every third frame, at 1.2 s.
            if (timeout > fireRate) {
                timeout = 0;
                Shoot();
            }
        }
    } else {
        timeout = std::numeric_limits<float>::infinity();
    }
    if (in && in->keyDown("R") && bulletCountInt < bulletCount) startReload();
}

// Without input or a main camera the last mouse position stays in use.
void Weapon2D::aim() {
    auto* in = engine::input::Input::of(world());
    auto* cam = engine::render::Camera::main(world());
    if (in && cam) {
        engine::Vec2 m = in->mousePosition();
        mouse = cam->screenToWorld({m.x, m.y, 0});
        mouse.z = 0;
    }
    engine::Vec3 from = zRotate->position();
    // Multiplying x by invert measures the angle from the facing side. Facing left with the mouse
    // 3 left and 3 up gives atan2(3, 3) = 45 degrees, clamped to 40 by the default limits;
    // unmultiplied it would be 135.
    float angle = std::atan2(mouse.y - from.y, (mouse.x - from.x) * invert) * kRadToDeg;
    angle = std::clamp(angle, minAngle, maxAngle);
    // The arm is turned so that it shows pointing where it aims: toward the mouse's side at the
    // clamped angle. Under a mirrored parent the picture is mirrored after the turn, so the turn is
    // measured on the mirrored side.
    float rad = angle / kRadToDeg;
    engine::Vec3 aimed{invert * std::cos(rad), std::sin(rad), 0};
    bool mirrored = zRotate->worldScale().x < 0;
    // For that left-facing aim at 40 degrees, a mirrored arm is turned by 40 and an unmirrored one
    // by 140; both show the same direction.
    float shown = std::atan2(aimed.y, mirrored ? -aimed.x : aimed.x) * kRadToDeg;
    zRotate->setRotation(engine::Quat::euler({0, 0, shown}));
}

void Weapon2D::flip() {
    engine::Vec3 s = flipParent->localScale();
    s.x = -s.x;
    flipParent->setLocalScale(s);
    invert = -invert;
}

void Weapon2D::Shoot() {
    // Returning here spends no shot from the magazine.
    if (!shootPoint) {
        engine::log::error("Weapon2D on '{}': no shootPoint to shoot from", gameObject().path());
        return;
    }
    engine::Vec3 from = shootPoint->position();
    for (int i = 0; i < shootCount; ++i) {
        // At accuracy 0.9 the offset is at most 0.1 long, which turns a pellet by up to about 5.7
        // degrees.
        engine::Vec3 spread = insideUnitCircle(world().random()) * (1 - accuracy);
        // Along the muzzle as it shows, so a mirrored weapon shoots the way it points.
        direction = (shootPoint->right() + spread).normalized();
        if (bulletPrefab)
            bulletShot(from);
        else
            rayShot(from);
    }
    // One call costs one shot, however many pellets it sent.
    --bulletCountInt;
}

void Weapon2D::bulletShot(engine::Vec3 from) {
    engine::GameObject& shot = world().instantiate(*bulletPrefab, from, engine::Quat::identity());
    if (auto* rb = shot.getComponent<engine::physics::Body>())
        rb->setVelocity({direction.x * bulletSpeed, direction.y * bulletSpeed});
    shot.transform().setRotation(
        engine::Quat::euler({0, 0, std::atan2(direction.y, direction.x) * kRadToDeg}));
}

void Weapon2D::rayShot(engine::Vec3 from) {
    auto* physics = engine::physics::PhysicsWorld::of(world());
    if (!physics) return;
    engine::physics::Hit hit = physics->rayCast({from.x, from.y}, {direction.x, direction.y}, rayDistance,
                                                engine::physics::LayerMask(rayLayerMask));
    // Only the object returned by the cast is considered; one without a Weapon2DTarget takes the
    // shot with no effect.
    if (!hit || !hit.object) return;
    if (auto* target = hit.object->getComponent<Weapon2DTarget>()) target->DoAction(rayDamage);
}

void Weapon2D::startReload() { startSequence(reloading()); }

// Shots left in the magazine are lost at the start, and the refill comes only at the end. The loop
// waits at least one frame, even with reloadTime 0.
engine::Task Weapon2D::reloading() {
    reload = true;
    bulletCountInt = 0;
    reloadTimeout = 0;
    while (reloadTimeout <= reloadTime) {
        co_await engine::wait::nextFrame();
        reloadTimeout += world().time().frameTime;
    }
    bulletCountInt = bulletCount;
    reload = false;
}

void Weapon2D::registerType(engine::Registry& r) {
    r.add<Weapon2D>("Weapon2D", "game")
        .field("bulletPrefab", &Weapon2D::bulletPrefab)
        .field("bulletSpeed", &Weapon2D::bulletSpeed)
        .field("shootPoint", &Weapon2D::shootPoint)
        .field("fireRate", &Weapon2D::fireRate)
        .field("shootCount", &Weapon2D::shootCount)
        .field("accuracy", &Weapon2D::accuracy)
        .field("bulletCount", &Weapon2D::bulletCount)
        .field("reloadTime", &Weapon2D::reloadTime)
        .field("zRotate", &Weapon2D::zRotate)
        .field("minAngle", &Weapon2D::minAngle)
        .field("maxAngle", &Weapon2D::maxAngle)
        .field("flipParent", &Weapon2D::flipParent)
        .field("rayDistance", &Weapon2D::rayDistance)
        .field("rayLayerMask", &Weapon2D::rayLayerMask)
        .field("rayDamage", &Weapon2D::rayDamage)
        .field("bulletCountInt", &Weapon2D::bulletCountInt)
        .field("invert", &Weapon2D::invert)
        .field("timeout", &Weapon2D::timeout)
        .field("reloadTimeout", &Weapon2D::reloadTimeout)
        .field("mouse", &Weapon2D::mouse)
        .field("direction", &Weapon2D::direction)
        .field("reload", &Weapon2D::reload)
        .op("Shoot", &Weapon2D::Shoot);
}

}  // namespace bramko
