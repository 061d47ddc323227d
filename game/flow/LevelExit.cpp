#include "game/flow/LevelExit.h"

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/core/Values.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"
#include "game/foundation/PersistentKeys.h"
#include "game/player/Skarn.h"

namespace bramko {

void LevelExit::setScene(std::string name) {
    // Empty is the prefab's own value, before the level names its next scene; an empty build list is
    // the project settings' fault and reported there.
    const auto& list = world().project().buildList;
    if (!name.empty() && !list.empty() && world().buildIndexOf(name) < 0)
        engine::log::error("LevelExit on '{}': scene '{}' is not in the build list{}", gameObject().name,
                           name, engine::didYouMean(name, list));
    scene_ = std::move(name);
}

void LevelExit::onTriggerBegin(const engine::Contact& c) {
    // The hero's two shapes may both touch it; the moment plays once.
    if (reached_ || !c.other || !c.other->compareTag(tags::Player)) return;
    reached_ = true;
    // He stands still through the moment: no control moves him, and he keeps no run speed.
    if (auto* hero = c.other->getComponent<Skarn>()) hero->setEnabled(false);
    if (auto* body = c.other->getComponent<engine::physics::Body>())
        body->setVelocity({0, body->velocity().y});
    if (banner) banner->setActive(true);
    My_Play_Sound::PlayClip(world(), voice, transform().position(), 0);
    startSequence(moment());
}

engine::Task LevelExit::moment() {
    co_await engine::wait::seconds(delay);
    // The next level starts at its own start: this level's checkpoint means nothing there.
    engine::Store& store = world().store();
    for (const keys::Key& k : {keys::X, keys::Y, keys::D, keys::O, keys::G}) store.deleteKey(k.name);
    world().loadScene(scene_);
}

void LevelExit::registerType(engine::Registry& r) {
    r.add<LevelExit>("LevelExit", "game")
        .property("scene", &LevelExit::scene, &LevelExit::setScene)
        .field("banner", &LevelExit::banner)
        .field("voice", &LevelExit::voice)
        .field("delay", &LevelExit::delay);
}

}  // namespace bramko
