/*
 * Checks the hero's position at intervals and makes, pulls or removes objects accordingly. The
 * first frame settles the interval, finds the hero and lists the spawners before it starts
 * checkLoop, which waits and then calls check, over and over. The reference in spawn decides what
 * a check does: while it holds a live copy nothing new is made, and other spawners reach that copy
 * through it.
 */
#include "game/enemies/My_Spawn.h"

#include "engine/core/World.h"
#include "game/enemies/Dog.h"
#include "game/enemies/EnemySupport.h"
#include "game/enemies/Fish.h"

namespace bramko {

namespace {
constexpr std::string_view kEnemyName = "Enemy";
}  // namespace

bool My_Spawn::templateIsEnemy() const {
    // The match is case-sensitive and may sit anywhere in the name: "BigEnemy2" counts, "enemy"
    // does not. An empty prefab is not an enemy.
    return prefab && prefab->name.find(kEnemyName) != std::string::npos;
}

void My_Spawn::onFirstFrame() {
    // Replaces the interval set in the scene, so time has an effect only for other templates.
    if (templateIsEnemy()) time = kEnemyCheckInterval;
    player = world().findFirst<Skarn>();
    spawns.clear();
    for (My_Spawn* s : world().findAll<My_Spawn>()) spawns.emplace_back(s);
    startSequence(checkLoop());
}

engine::Task My_Spawn::checkLoop() {
    // Ends the loop once check has asked for this object's destruction.
    while (!gameObject().destroyPending()) {
        co_await engine::wait::seconds(time);
        check();
    }
}

void My_Spawn::check() {
    if (!player) return;
    const engine::Vec3 hero = player->transform().position();
    const engine::Vec3 self = transform().position();
    // Only the right side counts: a spawner at x = 100 goes when the hero is beyond 150, while a
    // hero far to the left leaves it waiting.
    if (hero.x > self.x + kPassedDistance) {
        world().destroy(&gameObject());
        return;
    }
    if (planeDistance(hero, self) >= kNearDistance) return;
    // Enemies are never pulled, so one in the middle of its patrol does not jump to another
    // spawner.
    if (!spawn && !firts && !templateIsEnemy()) pullCopies();
    if (!spawn && firts) makeCopy();
}

void My_Spawn::pullCopies() {
    // Runs again at each check while the hero is near, so a copy that has moved is put back here.
    // Templates are compared by identity, not by name.
    for (const engine::Ref<My_Spawn>& other : spawns)
        if (other && other->spawn && other->prefab.get() == prefab.get())
            other->spawn->transform().setPosition(transform().position());
}

void My_Spawn::makeCopy() {
    if (!prefab) return;
    engine::GameObject& made = world().instantiate(*prefab, transform().position(), engine::Quat::identity());
    // Remembering the copy keeps the next check from making a second one.
    spawn = &made;
    if (auto* dog = made.getComponent<Dog>()) {
        dog->left = left;
        dog->right = right;
    }
    if (auto* fish = made.getComponent<Fish>()) {
        fish->left = left;
        fish->right = right;
    }
}

void My_Spawn::registerType(engine::Registry& r) {
    r.add<My_Spawn>("My_Spawn", "game")
        .field("firts", &My_Spawn::firts)
        .field("prefab", &My_Spawn::prefab)
        .field("prefab_name", &My_Spawn::prefab_name)
        .field("player", &My_Spawn::player)
        .field("spawn", &My_Spawn::spawn)
        .field("spawns", &My_Spawn::spawns)
        .field("left", &My_Spawn::left)
        .field("right", &My_Spawn::right)
        .field("time", &My_Spawn::time);
}

}  // namespace bramko
