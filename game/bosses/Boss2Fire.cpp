/*
 * Runs the second boss from two sides at once: onFrame picks walking, firing or bombing from the
 * distance to the hero, while the _Turrests_Fire sequence moves the turret group on its own clock.
 * Both wait for isActive, which onBecameVisible sets. The turret list is filled once on the first
 * frame and from then on is only switched through _Turrets.
 */
#include "game/bosses/Boss2Fire.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"
#include "game/enemies/My_Lazer.h"
#include "game/enemies/ShooterSupport.h"
#include "game/enemies/bossBullet.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

namespace {
constexpr int kMuzzleChild = 1;
constexpr float kFanRise = 0.1f;  // units: each shot starts this far above or below the muzzle
// Each shot's impulse is i × k newton-seconds forward for i = 13, 14, 15, k picked from 2..4; facing
// left it is (i - 26) × k.
constexpr int kFanFirst = 13, kFanLast = 15, kFanMirror = 26;
constexpr int kFanFactorLow = 2, kFanFactorHigh = 4;
}  // namespace

// The turrets are collected before they are hidden, because the search finds only those on active
// objects; hiding them first would leave the list empty and the cycle with nothing to bring out.
void Boss2Fire::onFirstFrame() {
    player = world().findFirst<Skarn>();
    takeOwn(rb, gameObject());
    takeOwn(anim, gameObject());
    turrets.clear();
    for (My_EnemyShooting2* t : world().findAll<My_EnemyShooting2>()) turrets.emplace_back(t);
    _Turrets(false);
    startSequence(_Turrests_Fire());
}

// The view reaches a switched-off boss too; its corpse coming back into view closes nothing.
void Boss2Fire::onBecameVisible() {
    // Set even when the component is switched off, since the enabled check below guards only the
    // lasers.
    isActive = true;
    if (!enabled()) return;
    for (My_Lazer* laser : world().findAll<My_Lazer>()) laser->_Lazer_On_Off(true);
}

// The distance bands leave gaps. At 12 units the boss fires fans, at 8 it only stands, at 6 it
// bombs, at 20 it walks; at exactly 10 or 14 it neither fires nor walks.
void Boss2Fire::onFrame() {
    if (!isActive || !player) return;
    const engine::Vec3 hero = player->transform().position();
    const float d = planeDistance(transform().position(), hero);
    if (d > kFanNear && d < kFanFar) {
        speed = 0;
        const double now = world().time().time;
        if (now > nextFire) {
            // Counted from the fan just fired: with fireRate 2, a fan at 10 s allows the next on
            // the first frame after 12 s. Time spent outside the band is not made up with extra
            // fans.
            nextFire = float(now + fireRate);
            fan();
        }
    }
    // The trigger is set again on each frame the hero stays within reach.
    if (d < kBombReach && anim) anim->setTrigger("bomb");
    if (d > kFanFar) {
        setFlag(anim.get(), "walk", true);
        speed = kWalkSpeed;
        if (rb) runAlongFacing(*rb, transform(), speed);
    } else {
        setFlag(anim.get(), "walk", false);
    }
    faceHero(hero.x);
}

// By the world scale, exactly: a boss drawn at another size never turns.
void Boss2Fire::faceHero(float heroX) {
    // The two tests below need the hero on opposite sides, so at most one flip happens per call,
    // and none when he is exactly level with the boss.
    const float x = transform().position().x;
    auto flip = [&] {
        engine::Vec3 s = transform().localScale();
        transform().setLocalScale({-s.x, s.y, s.z});
    };
    if (heroX < x && transform().worldScale().x == 1) flip();
    if (heroX > x && transform().worldScale().x == -1) flip();
}

// The animation trigger fires before the muzzle check, so a boss without a muzzle still plays its
// firing animation but launches nothing.
void Boss2Fire::fan() {
    fireTrigger(anim.get());
    if (transform().childCount() <= kMuzzleChild) {
        // Once: the boss is scene data and the fault does not change from fan to fan.
        if (!reportedNoMuzzle_)
            engine::log::error("Boss2Fire on '{}': no muzzle (a second child) to fire from",
                               gameObject().path());
        reportedNoMuzzle_ = true;
        return;
    }
    engine::Random& random = world().random();
    const engine::Vec3 muzzle = transform().child(kMuzzleChild)->position();
    const bool facingRight = transform().localScale().x == 1;
    for (int i = kFanFirst; i <= kFanLast; ++i) {
        // The upper bound of rangeInt is exclusive: 0 or 1 is drawn here, an even chance of
        // starting above or below the muzzle.
        const float dy = random.rangeInt(0, 2) == 0 ? kFanRise : -kFanRise;
        engine::GameObject* shot = launchProjectile(*this, bullet, {});
        // Drawn before the null check, so a shot that failed to launch uses up the same random
        // numbers here as one that did.
        const int k = random.rangeInt(kFanFactorLow, kFanFactorHigh + 1);
        if (shot) {
            shot->transform().setPosition(muzzle + engine::Vec3{0, dy, 0});
            // For i = 13 and k = 2 this gives 26 facing right and (13 - 26) × 2 = -26 facing left;
            // for i = 15 and k = 4 it gives 60 and -44.
            if (auto* b = shot->getComponent<bossBullet>())
                b->conner_poss = {float((facingRight ? i : i - kFanMirror) * k), 0};
        }
        My_Play_Sound::PlayClip(world(), fire, transform().position(), 0);
    }
}

// isActive is looked at only between cycles. Once it is set, the group is in for 5 s and out for 5
// s, repeating every 10 s; noticing the first sight can add up to one poll of 0.5 s.
engine::Task Boss2Fire::_Turrests_Fire() {
    for (;;) {
        if (!isActive) {
            co_await engine::wait::seconds(kInactivePoll);
            continue;
        }
        co_await engine::wait::seconds(kTurretWait);
        _Turrets(true);
        co_await engine::wait::seconds(kTurretWait);
        _Turrets(false);
    }
}

void Boss2Fire::_Turrets(bool b) {
    // A turret destroyed during the fight leaves an empty reference in the list, hence the check.
    for (const auto& t : turrets)
        if (t) t->gameObject().setActive(b);
}

void Boss2Fire::WalkAudio() { My_Play_Sound::PlayClip(world(), walk, transform().position(), 0); }

void Boss2Fire::BombAudio() { My_Play_Sound::PlayClip(world(), bomb, transform().position(), 0); }

void Boss2Fire::registerType(engine::Registry& r) {
    r.add<Boss2Fire>("Boss2Fire", "game")
        .field("isActive", &Boss2Fire::isActive)
        .field("rb", &Boss2Fire::rb)
        .field("anim", &Boss2Fire::anim)
        .field("player", &Boss2Fire::player)
        .field("bomb", &Boss2Fire::bomb)
        .field("fire", &Boss2Fire::fire)
        .field("walk", &Boss2Fire::walk)
        .field("speed", &Boss2Fire::speed)
        .field("bullet", &Boss2Fire::bullet)
        .field("turrets", &Boss2Fire::turrets)
        .field("fireRate", &Boss2Fire::fireRate)
        .field("nextFire", &Boss2Fire::nextFire)
        .op("_Turrets", &Boss2Fire::_Turrets)
        .op("WalkAudio", &Boss2Fire::WalkAudio)
        .op("BombAudio", &Boss2Fire::BombAudio);
}

}  // namespace bramko
