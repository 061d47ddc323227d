#pragma once
// A spawner: while the hero is near it makes its enemy or object, again whenever the last one is
// gone, and hands a dog or fish its patrol bounds. A spawner that makes nothing pulls the live copy
// of another spawner with the same template to itself. It removes itself once the hero is far past.

#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/Task.h"
#include "game/player/Skarn.h"

namespace bramko {

class My_Spawn : public engine::Behaviour {
public:
    /// Nearer than this to the hero (units) the spawner makes and pulls its copies.
    static constexpr float kNearDistance = 30;
    /// The hero farther right than this past the spawner (units) removes it.
    static constexpr float kPassedDistance = 50;
    /// Seconds between the checks of a spawner whose template is an enemy ("Enemy" in its name).
    static constexpr float kEnemyCheckInterval = 0.5f;

    /// This spawner makes copies.
    bool firts = false;
    /// What is made.
    engine::Ref<engine::GameObject> prefab;
    std::string prefab_name;  // not read
    /// The hero, taken on the first frame.
    engine::Ref<Skarn> player;
    /// The copy this spawner made; missing once it is gone.
    engine::Ref<engine::GameObject> spawn;
    /// Every spawner of the scene on the first frame; consulted when pulling copies.
    std::vector<engine::Ref<My_Spawn>> spawns;
    /// Patrol bounds handed to a dog or fish made here, world x.
    float left = 0, right = 0;
    /// Seconds between checks.
    float time = 0.3f;

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Task checkLoop();
    void check();
    bool templateIsEnemy() const;
    void pullCopies();
    void makeCopy();
};

}  // namespace bramko
