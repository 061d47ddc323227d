/*
 * Chooses the boss's behaviour each frame from its distance to the hero. Nothing happens until it
 * has come into view and a hero is known; then onFrame throws, walks or strikes by distance band,
 * and turns to the hero last. Throws are timed by nextFire against game time, while the sword and
 * the step sounds are driven by the registered ops. The object's children are found by position,
 * so their order matters.
 */
#include "game/bosses/bossAttack.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/bosses/BossArena.h"
#include "game/enemies/EnemySupport.h"
#include "game/enemies/My_bossBullet.h"
#include "game/enemies/ShooterSupport.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

namespace {
// Child order is part of the setup: sword first, muzzle second. Reordering the children would
// switch or throw from the wrong object.
constexpr int kSwordChild = 0;
constexpr int kMuzzleChild = 1;
}  // namespace

void bossAttack::onFirstFrame() {
    // The sword starts hidden whatever state it was saved in, until _Sword shows it.
    showSword(false);
    takeOwn(rb, gameObject());
    takeOwn(anim, gameObject());
    // The search runs only if no hero was assigned beforehand.
    if (!player) player = world().findFirst<Skarn>();
}

// A dead boss (its health switched this off) closes nothing when its corpse comes back into view:
// the barriers it opened by dying stay open.
void bossAttack::onBecameVisible() {
    if (!enabled()) return;
    isActive = true;
    switchArenaLasers(world(), true);
}

void bossAttack::onFrame() {
    if (!isActive || !player) return;
    const engine::Vec3 hero = player->transform().position();
    const float d = planeDistance(transform().position(), hero);
    // The bands leave gaps: at 5 it strikes, at 7 it does nothing but face the hero, at 10 it
    // throws, at exactly 12 it neither throws nor walks, and at 15 it walks.
    if (d > kThrowNear && d < kThrowFar) {
        speed = 0;
        if (world().time().time > nextFire) {
            // A throw at time 20 with fireRate 1 blocks the next until the clock is past 21. The
            // time is set before the throw, so a throw without a muzzle also waits its turn and
            // does not log every frame.
            nextFire = float(world().time().time) + fireRate;
            throwShot();
        }
    }
    const bool walks = d > kThrowFar;
    // Written every frame, false included, so the walk ends as soon as the hero is within range.
    setFlag(anim.get(), "walk", walks);
    if (walks) {
        speed = kWalkSpeed;
        // The body gets the constant directly; the speed field only mirrors the state and does not
        // steer the movement.
        if (rb) runAlongFacing(*rb, transform(), kWalkSpeed);
    }
    setFlag(anim.get(), "attack", d < kStrikeReach);
    // Turning comes last, so the walk above used the facing left by the frame before.
    faceHeroByWorldScale(transform(), hero.x);
}

void bossAttack::throwShot() {
    fireTrigger(anim.get());
    // The muzzle is index 1, so at least two children are needed. The throw animation has already
    // been triggered by then.
    if (transform().childCount() <= kMuzzleChild) {
        engine::log::error("bossAttack on '{}': no muzzle (a second child) to throw from",
                           gameObject().path());
        return;
    }
    const engine::Ref<engine::GameObject> muzzle = &transform().child(kMuzzleChild)->gameObject();
    engine::GameObject* shot = launchProjectile(*this, bullet, muzzle);
    if (shot) {
        // Only a scale of exactly 1 counts as facing +x. That gives impulse (10, -4) and tilt -27;
        // any other value gives (-10, -4) and tilt 27.
        const bool right = transform().localScale().x == 1;
        if (auto* b = shot->getComponent<My_bossBullet>())
            b->conner_poss = {right ? kThrowImpulse.x : -kThrowImpulse.x, kThrowImpulse.y};
        shot->transform().setEulerAngles({0, 0, right ? kThrowTilt : -kThrowTilt});
    }
    // Sounds even when no projectile came out of the launch, as long as there is a muzzle.
    My_Play_Sound::PlayClip(world(), fire, transform().position(), 0);
}

void bossAttack::showSword(bool on) {
    if (transform().childCount() > kSwordChild) transform().child(kSwordChild)->gameObject().setActive(on);
}

void bossAttack::_Sword() { showSword(true); }
void bossAttack::_OffSword() { showSword(false); }
void bossAttack::WalkAudio() { My_Play_Sound::PlayClip(world(), walk, transform().position(), 0); }
void bossAttack::AttackAudio() { My_Play_Sound::PlayClip(world(), atack, transform().position(), 0); }

void bossAttack::registerType(engine::Registry& r) {
    r.add<bossAttack>("bossAttack", "game")
        .field("rb", &bossAttack::rb)
        .field("player", &bossAttack::player)
        .field("anim", &bossAttack::anim)
        .field("isActive", &bossAttack::isActive)
        .field("atack", &bossAttack::atack)
        .field("Hit", &bossAttack::Hit)
        .field("die", &bossAttack::die)
        .field("walk", &bossAttack::walk)
        .field("fire", &bossAttack::fire)
        .field("speed", &bossAttack::speed)
        .field("bullet", &bossAttack::bullet)
        .field("fireRate", &bossAttack::fireRate)
        .field("nextFire", &bossAttack::nextFire)
        .op("_Sword", &bossAttack::_Sword)
        .op("_OffSword", &bossAttack::_OffSword)
        .op("WalkAudio", &bossAttack::WalkAudio)
        .op("AttackAudio", &bossAttack::AttackAudio);
}

}  // namespace bramko
