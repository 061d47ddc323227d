#include "game/enemies/EnemyHP3.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyHealth.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"

namespace bramko {

namespace {
constexpr float kRayStartAhead = 2;      // units from the body's centre, on the side it looks away from
constexpr float kRayStartUp = 1;         // units above the body's centre
constexpr float kRayLength = 5;          // units
constexpr float kObstacleOffsetX = -1;   // collider offset in local units when the corpse meets something
constexpr float kCorpseWidening = 1.8f;  // the lying body is this much wider
constexpr int kCorpseDrawOrder = 1;
constexpr float kOffPhysicsDelay = 0.5f;  // game seconds from the death to leaving physics
}  // namespace

void EnemyHP3::onFirstFrame() {
    anim = gameObject().getComponent<engine::anim::Animator>();
    es = behaviourOfType(gameObject(), enemy_types::MashinGun);
    biter = behaviourOfType(gameObject(), enemy_types::Fish2);
    for (std::string_view type : {enemy_types::EnemyRunner, enemy_types::SpeedGun, enemy_types::NLO_Fire})
        if (!gun) gun = behaviourOfType(gameObject(), type);
}

void EnemyHP3::MakeDamage(int damage) {
    if (!loseHitPoints(hp, damage, anim)) return;
    auto* box = gameObject().getComponent<engine::physics::BoxCollider>();
    if (!box) {
        engine::log::error("EnemyHP3 on '{}': no box collider; the rest of its death does not happen",
                           gameObject().path());
        return;
    }
    const float oy = box->offset().y;

    // The corpse looks for something to lie against on the side it faces away from.
    const engine::Vec3 p = transform().position();
    const bool faces = transform().localScale().x == 1;
    const engine::Vec2 origin{faces ? p.x - kRayStartAhead : p.x + kRayStartAhead, p.y + kRayStartUp};
    const engine::Vec2 direction{faces ? -1.f : 1.f, 0};
    auto* physics = engine::physics::PhysicsWorld::of(world());
    hit = physics ? physics->rayCast(origin, direction, kRayLength) : engine::physics::Hit{};
    if (hit) {
        box->setOffset({kObstacleOffsetX, oy});
        engine::log::info("{}", hit.object ? hit.object->name : std::string());
    }
    const engine::Vec2 size = box->size();
    box->setSize({size.x * kCorpseWidening, size.y});

    anim->setBool(enemy_anim::Die, true);
    if (auto* sprite = gameObject().getComponent<engine::render::SpriteRenderer>())
        sprite->sortingOrder = kCorpseDrawOrder;
    startSequence(_OffPhysic());
    gameObject().setLayer(layers::Corpse);
    // A fish carries this health without a gun.
    if (es) es->setEnabled(false);
    // A biting fish would go on chasing and biting until its corpse leaves physics.
    if (biter) biter->setEnabled(false);
    // Nor would a dead runner, speed gun or saucer stop shooting.
    if (gun) gun->setEnabled(false);
}

engine::Task EnemyHP3::_OffPhysic() {
    co_await engine::wait::seconds(kOffPhysicsDelay);
    if (auto* body = gameObject().getComponent<engine::physics::Body>())
        body->setSimulated(false);
    else if (auto* box = gameObject().getComponent<engine::physics::BoxCollider>())
        world().destroy(box);
    world().destroy(this);
    if (engine::Component* fish = gameObject().getComponent(enemy_types::Fish)) world().destroy(fish);
}

void EnemyHP3::DieAudio() { My_Play_Sound::PlayClip(world(), die, transform().position(), 0); }

void EnemyHP3::registerType(engine::Registry& r) {
    r.add<EnemyHP3>("EnemyHP3", "game")
        .field("hp", &EnemyHP3::hp)
        .field("enemy", &EnemyHP3::enemy)
        .field("FirePoint", &EnemyHP3::FirePoint)
        .field("die", &EnemyHP3::die)
        .op("MakeDamage", &EnemyHP3::MakeDamage)
        .op("DieAudio", &EnemyHP3::DieAudio);
}

}  // namespace bramko
