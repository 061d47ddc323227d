#include "game/player/SkarnHP1.h"

#include "engine/core/World.h"
#include "game/foundation/Names.h"

namespace bramko {

namespace {
constexpr int kHeal = 4;  // hit points per heal, whatever the message carries

// A bar with no maximum stays empty instead of taking a NaN fill.
float fill(float v, float max) { return max != 0 ? v / max : 0; }
}  // namespace

void SkarnHP1::onFirstFrame() {
    img = HealthBar->getComponent<engine::ui::Image>();
    maxHp = float(hp);
    img->setFillAmount(fill(maxHp, maxHp));
    anim = gameObject().getComponent<engine::anim::Animator>();
    healthAmount = 1;
}

void SkarnHP1::MakeDamage(int damage) {
    hp -= damage;
    anim->setTrigger("hit");
    if (hp <= 0) {
        anim->setBool("die", true);
        world().loadScene(scenes::Scene1);
    }
    img->setFillAmount(fill(float(hp), maxHp));
}

void SkarnHP1::Health(int health) {
    (void)health;
    hp += kHeal;
}

void SkarnHP1::registerType(engine::Registry& r) {
    r.add<SkarnHP1>("SkarnHP1", "game")
        .field("Player", &SkarnHP1::Player)
        .field("HealthBar", &SkarnHP1::HealthBar)
        .field("hp", &SkarnHP1::hp)
        .field("anim", &SkarnHP1::anim)
        .op("MakeDamage", &SkarnHP1::MakeDamage)
        .op("Health", &SkarnHP1::Health);
}

}  // namespace bramko
