/*
 * Turns a new trigger contact with an object of one of the enemy tags into a damage message and a
 * punch sound at the fist's own position.
 */
#include "game/player/punch1.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"

namespace bramko {

void punch1::onTriggerBegin(const engine::Contact& c) {
    if (!c.other) return;
    for (std::string_view tag : {tags::Enemy, tags::Boss, tags::Vorgan}) {
        if (!c.other->compareTag(tag)) continue;
        // Sent by name, so the fist needs no knowledge of which component on the other object
        // takes the damage.
        world().sendMessage(*c.other, messages::MakeDamage, damage);
        PlayClip(punch, transform().position(), 0);
    }
}

void punch1::PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clipToPlay, engine::Vec3 posToPlay,
                      int clipPriority) {
    if (!punch) return;
    My_Play_Sound::PlayClip(world(), clipToPlay, posToPlay, clipPriority);
    engine::log::info("punch");
}

void punch1::registerType(engine::Registry& r) {
    r.add<punch1>("punch1", "game").field("damage", &punch1::damage).field("punch", &punch1::punch);
}

}  // namespace bramko
