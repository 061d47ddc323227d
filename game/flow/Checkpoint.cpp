/*
 * Saves a restart position when the hero touches the trigger. onFirstFrame gathers the sound, the
 * animator, the GameMaster and the tagged objects; onTriggerBegin then writes the position both to
 * the GameMaster and to the store. The stored keys are the ones flow::recordEntry and LevelExit
 * delete, so a change to the set must be made in all three places. The sound is not played on
 * contact but by TakeAudio.
 */
#include "game/flow/Checkpoint.h"

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko {

void Checkpoint::onFirstFrame() {
    engine::World& w = world();
    std::string error;
    take = w.assets().load<engine::audio::AudioClip>(std::string(resources::CheckpointVoice), error);
    // A failed load is logged and play goes on; take has already been overwritten by the result.
    if (!take) engine::log::error("Checkpoint: sound '{}': {}", resources::CheckpointVoice, error);
    anim = gameObject().getComponent<engine::anim::Animator>();
    gm = w.findFirst<GameMaster>();
    deregabl = w.findWithTag(tags::D);
    oblaka = w.findWithTag(tags::O);
    ground = w.findWithTag(tags::G);
}

void Checkpoint::onTriggerBegin(const engine::Contact& c) {
    // Contacts after the first, and those with anything but the hero, change nothing.
    if (already_take || !c.other || !c.other->compareTag(tags::Player)) return;
    engine::World& w = world();
    anim->setBool("take", true);
    engine::Vec3 p = transform().position();
    // What is saved is the checkpoint's own position, not the hero's: at (12.5, 3) X becomes 12.5
    // and Y becomes 3, wherever he touched it.
    gm->lastCheckPointPos = {p.x, p.y};
    w.store().setFloat(keys::X.name, p.x);
    w.store().setFloat(keys::Y.name, p.y);
    // The three objects are looked up in every scene but followed just here, where they are
    // expected to exist. Each position is packed as text under a single key.
    if (w.activeScene().name == scenes::FlyLevel) {
        w.store().setString(keys::D.name, keys::positionToText(deregabl->transform().position().xy()));
        w.store().setString(keys::O.name, keys::positionToText(oblaka->transform().position().xy()));
        w.store().setString(keys::G.name, keys::positionToText(ground->transform().position().xy()));
    }
    already_take = true;
    // Only the box component is destroyed; the object stays, so its animation can go on.
    if (auto* box = gameObject().getComponent<engine::physics::BoxCollider>()) w.destroy(box);
}

void Checkpoint::onTriggerEnd(const engine::Contact&) { anim->setBool("afterTake", true); }

void Checkpoint::TakeAudio() { PlayClip(take, transform().position(), 0); }

void Checkpoint::PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clipToPlay, engine::Vec3 posToPlay,
                          int clipPriority) {
    My_Play_Sound::PlayClip(world(), clipToPlay, posToPlay, clipPriority);
}

void Checkpoint::registerType(engine::Registry& r) {
    r.add<Checkpoint>("Checkpoint", "game")
        .field("deregabl", &Checkpoint::deregabl)
        .field("oblaka", &Checkpoint::oblaka)
        .field("ground", &Checkpoint::ground)
        .field("take", &Checkpoint::take)
        .op("TakeAudio", &Checkpoint::TakeAudio);
}

}  // namespace bramko
