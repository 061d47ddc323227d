/*
 * Filters hits by time, then sends each counted one down one of two paths: a surviving boss plays
 * its hit reaction, a beaten one goes through dieNow(). nextFire carries the filter's state from
 * hit to hit.
 */
#include "game/bosses/My_BossHP.h"

#include "engine/core/World.h"
#include "game/bosses/BossArena.h"
#include "game/enemies/EnemyHealth.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

namespace {
constexpr int kCorpseDrawOrder = 1;
// Partners on the boss's own object, reached by their registered names: this health also serves a
// boss whose other components it does not know.
constexpr std::string_view kSwordBossType = "bossAttack";
constexpr std::string_view kSecondBossType = "Boss2Fire";
}  // namespace

void My_BossHP::onFirstFrame() { takeOwn(anim, gameObject()); }

void My_BossHP::MakeDamage(int damage) {
    const double now = world().time().time;
    // An ignored hit loses its damage altogether. With fireRate 1, a hit counted at 5.0 s sets
    // nextFire to 6.0, so one at 5.4 s or at exactly 6.0 s does nothing.
    if (!(now > nextFire)) return;
    nextFire = float(now) + fireRate;
    hp -= damage;
    // Comes before the hit point test, so the fatal hit sets this trigger too.
    if (anim && behaviourOfType(gameObject(), kSecondBossType)) anim->setTrigger("bomb");
    if (hp > 0) {
        My_Play_Sound::PlayClip(world(), hit_sound, transform().position(), 0);
        if (anim) anim->setTrigger(enemy_anim::Hit);
        return;
    }
    // Reached at 0 or below: 3 damage on 2 points leaves -1 and still kills.
    dieNow();
}

void My_BossHP::dieNow() {
    My_Play_Sound::PlayClip(world(), die_sound, transform().position(), 0);
    if (anim) anim->setBool(enemy_anim::Die, true);
    layCorpse(*this, &gameObject(), kCorpseDrawOrder);
    if (engine::Behaviour* sword = behaviourOfType(gameObject(), kSwordBossType)) sword->setEnabled(false);
    // The count is tested first because a boss may have no child to switch off.
    if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(false);
    switchArenaLasers(world(), false);
}

void My_BossHP::registerType(engine::Registry& r) {
    r.add<My_BossHP>("My_BossHP", "game")
        .field("hp", &My_BossHP::hp)
        .field("anim", &My_BossHP::anim)
        .field("hit_sound", &My_BossHP::hit_sound)
        .field("die_sound", &My_BossHP::die_sound)
        .field("fireRate", &My_BossHP::fireRate)
        .field("nextFire", &My_BossHP::nextFire)
        .op("MakeDamage", &My_BossHP::MakeDamage);
}

}  // namespace bramko
