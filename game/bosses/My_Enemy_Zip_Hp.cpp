/*
 * Takes hits and turns them into a flash or into the boss's end. A survivable hit tints both
 * sprites and schedules _Restore to undo it; a fatal one queues timed removals, the sprites first
 * and the whole boss after them.
 */
#include "game/bosses/My_Enemy_Zip_Hp.h"

#include "engine/core/World.h"

namespace bramko {

void My_Enemy_Zip_Hp::onFirstFrame() {
    // Fixes the base for secondPhase(), replacing any value set before. From 100 points the half
    // is 50, so the second phase starts at 49.
    max_hp = hp;
    source = gameObject().getComponent<engine::audio::AudioSource>();
    sprite = gameObject().getComponent<engine::render::SpriteRenderer>();
}

// Looked up at each use; null without a turret or without a sprite on it, which callers test.
engine::render::SpriteRenderer* My_Enemy_Zip_Hp::turretSprite() const {
    return turret ? turret->getComponent<engine::render::SpriteRenderer>() : nullptr;
}

void My_Enemy_Zip_Hp::setColours(engine::Color c) {
    if (sprite) sprite->color = c;
    if (auto* t = turretSprite()) t->color = c;
}

void My_Enemy_Zip_Hp::MakeDamage(int damage) {
    engine::World& w = world();
    hp -= damage;
    if (hp > 0) {
        if (source) source->play();
        setColours({1, 1, 1, kFlashAlpha / 255});
        schedule("_Restore", kFlashSeconds);
        return;
    }
    // Every hit until the boss is gone repeats these; what is already on its way out stays so.
    if (sprite) w.destroy(sprite.get(), kFlashSeconds);
    if (auto* t = turretSprite()) w.destroy(t, kFlashSeconds);
    for (const auto& e : exp)
        if (e) e->setActive(true);
    // Destroys from the topmost parent down, so nothing above this object is left behind. The
    // sprites go after 0.1 s, the rest 0.4 s later.
    w.destroy(&transform().root().gameObject(), kRemoveSeconds);
}

void My_Enemy_Zip_Hp::_Restore() { setColours(engine::Color::white()); }

void My_Enemy_Zip_Hp::registerType(engine::Registry& r) {
    r.add<My_Enemy_Zip_Hp>("My_Enemy_Zip_Hp", "game")
        .field("hp", &My_Enemy_Zip_Hp::hp)
        .field("max_hp", &My_Enemy_Zip_Hp::max_hp)
        .field("exp", &My_Enemy_Zip_Hp::exp)
        .field("turret", &My_Enemy_Zip_Hp::turret)
        .op("MakeDamage", &My_Enemy_Zip_Hp::MakeDamage)
        .op("_Restore", &My_Enemy_Zip_Hp::_Restore);
}

}  // namespace bramko
