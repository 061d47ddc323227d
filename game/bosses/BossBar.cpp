/*
 * Each frame reads the boss's hit points by type and field name, divides them by fullHealth and
 * writes the share to the fill image.
 */
#include "game/bosses/BossBar.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/enemies/EnemySupport.h"

namespace bramko {

void BossBar::onFrame() {
    if (!boss) {
        show(0);
        return;
    }
    std::optional<float> hp = readHealth();
    // An unreadable health leaves the bar at its last share, unlike a missing boss, which empties
    // it.
    if (!hp) return;
    // Taken once, on the first successful read: 40 read first makes 40 the full bar, so 10 later
    // shows 0.25. The floor of 1 keeps a first reading of 0 from causing a division by zero.
    if (fullHealth <= 0) fullHealth = std::max(*hp, 1.0f);
    show(*hp / fullHealth);
}

std::optional<float> BossBar::readHealth() {
    const engine::Behaviour* health = behaviourOfType(*boss, healthType);
    std::optional<float> hp = health ? registeredNumber(*health, healthField) : std::nullopt;
    if (!hp && !reported_) {
        // Once: the bar is scene data and the fault does not change from frame to frame.
        engine::log::error("BossBar on '{}': '{}' has no {} with a number field '{}'", gameObject().path(),
                           boss->path(), healthType, healthField);
        reported_ = true;
    }
    return hp;
}

void BossBar::show(float share) {
    shown_ = std::clamp(share, 0.0f, 1.0f);
    if (fill) fill->setFillAmount(shown_);
}

void BossBar::registerType(engine::Registry& r) {
    r.add<BossBar>("BossBar", "game")
        .field("boss", &BossBar::boss)
        .field("healthType", &BossBar::healthType)
        .field("healthField", &BossBar::healthField)
        .field("fullHealth", &BossBar::fullHealth)
        .field("fill", &BossBar::fill);
}

}  // namespace bramko
