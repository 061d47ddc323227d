/*
 * Heals the hero on the first touch and then shuts itself off. The touch sends the heal message,
 * starts the "take" animation and disables the collider; the sound is played separately, when the
 * animation calls for it.
 */
#include "game/player/Paper.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"

namespace bramko {

void Paper::onFirstFrame() {
    anim = gameObject().getComponent<engine::anim::Animator>();
    bc = gameObject().getComponent<engine::physics::BoxCollider>();
    std::string error;
    // The result replaces the authored clip even when loading fails; the error is logged and
    // healing does not depend on it.
    take = world().assets().load<engine::audio::AudioClip>(std::string(resources::PaperVoice), error);
    if (!take) engine::log::error("Paper: sound '{}': {}", resources::PaperVoice, error);
}

void Paper::onTriggerBegin(const engine::Contact& c) {
    // Two of the hero's shapes can touch it in the same step; it heals once.
    if (Take || !c.other || !c.other->compareTag(tags::Player)) return;
    world().sendMessage(*c.other, messages::Health, health);
    anim->setBool("take", true);
    // Guards against contacts already under way in this step, which disabling the collider alone
    // may not hold back.
    Take = true;
    bc->setEnabled(false);
}

void Paper::TakeAudio() { PlayClip(take, transform().position(), 0); }

void Paper::PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clipToPlay, engine::Vec3 posToPlay,
                     int clipPriority) {
    My_Play_Sound::PlayClip(world(), clipToPlay, posToPlay, clipPriority);
}

void Paper::registerType(engine::Registry& r) {
    r.add<Paper>("Paper", "game")
        .field("Player", &Paper::Player)
        .field("HealthBar", &Paper::HealthBar)
        .field("hp", &Paper::hp)
        .field("take", &Paper::take)
        .field("very_well", &Paper::very_well)
        .field("health", &Paper::health)
        .op("TakeAudio", &Paper::TakeAudio);
}

}  // namespace bramko
