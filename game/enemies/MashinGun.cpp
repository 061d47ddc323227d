#include "game/enemies/MashinGun.h"

#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"
#include "game/enemies/ShooterSupport.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"
#include "game/player/HeroLookup.h"

namespace bramko {

namespace {
bool isHero(const engine::physics::Hit& h) { return h && h.object && h.object->tag == tags::Player; }
}  // namespace

void MashinGun::onFirstFrame() {
    takeOwn(anim, gameObject());
    takeOwn(rb, gameObject());
    takeHero(player, findHeroObject(world()));
    scheduleRepeating("_Find", 0, kFindInterval);
}

void MashinGun::_Find() {
    if (isActive && !isHero(hit)) look_onPlayer = false;
}

void MashinGun::castSight() {
    const engine::Vec3 p = transform().position();
    const bool ahead = transform().localScale().x == 1;
    const engine::Vec2 centre{ahead ? p.x + kSightAhead : p.x - kSightAhead, p.y};
    const engine::Vec2 direction{ahead ? 1.f : -1.f, 0};
    hit = {};
    auto* physics = engine::physics::PhysicsWorld::of(world());
    if (!physics) return;
    // Met first is nearest along the sight: the box starts inside everything within its first 25
    // units, so those are ordered by their near edge. The gunner's own colliders, the floor it
    // stands on (wholly below its centre) and triggers (shots, sensors) do not block it.
    float best = 0;
    for (engine::physics::Hit& h :
         physics->boxCastAll(centre, {kSightWidth, kSightHeight}, 0, direction, kSightReach)) {
        if (!h.object || h.object.get() == &gameObject() || h.collider->isTrigger()) continue;
        const engine::Rect b = h.collider->bounds();
        if (h.distance == 0 && b.yMax() <= p.y) continue;
        // Met during the sweep: by how far the box's leading edge had gone; met at once: by the
        // collider's own near edge.
        const float along = h.distance > 0 ? kSightAhead + kSightWidth * 0.5f + h.distance
                                           : (ahead ? b.x - p.x : p.x - b.xMax());
        if (!hit || along < best) {
            hit = h;
            best = along;
        }
    }
    if (isHero(hit)) look_onPlayer = true;
}

void MashinGun::onFrame() {
    // Far from every view its body rests, and so does it: the sight cast is its costliest part.
    if (!isActive || !player || (rb && rb->resting())) return;
    castSight();
    if (!look_onPlayer) mirrorTowardHero(transform(), player->position().x, Flip);
    Distance = planeDistance(player->position(), transform().position());
    const bool walks = Distance > kStopDistance && speed > 0 && !look_onPlayer;
    if (walks && rb) runAlongFacing(*rb, transform(), speed);
    setFlag(anim.get(), "run", walks);
    if (canShoot && Distance < kFireRange && look_onPlayer) {
        launchProjectile(*this, bullet, FirePoint);
        fireTrigger(anim.get());
        My_Play_Sound::PlayClip(world(), fire, transform().position(), 0);
        canShoot = false;
        if (!isShooting) startSequence(firePause(canShoot, &isShooting, burstCounter, fireDelay, burstDelay));
    }
}

void MashinGun::registerType(engine::Registry& r) {
    r.add<MashinGun>("MashinGun", "game")
        .field("fireDelay", &MashinGun::fireDelay)
        .field("burstCounter", &MashinGun::burstCounter)
        .field("burstDelay", &MashinGun::burstDelay)
        .field("canShoot", &MashinGun::canShoot)
        .field("isShooting", &MashinGun::isShooting)
        .field("bullet", &MashinGun::bullet)
        .field("anim", &MashinGun::anim)
        .field("Flip", &MashinGun::Flip)
        .field("fire", &MashinGun::fire)
        .field("FirePoint", &MashinGun::FirePoint)
        .field("player", &MashinGun::player)
        .field("Enemy", &MashinGun::Enemy)
        .field("Distance", &MashinGun::Distance)
        .field("isActive", &MashinGun::isActive)
        .field("rb", &MashinGun::rb)
        .field("speed", &MashinGun::speed)
        .field("look_onPlayer", &MashinGun::look_onPlayer)
        .field("fly_unit", &MashinGun::fly_unit)
        .field("test", &MashinGun::test)
        .op("_Find", &MashinGun::_Find);
}

}  // namespace bramko
