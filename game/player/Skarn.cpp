/*
 * Controls the hero in two modes, chosen by flying() from the active scene's name. On foot,
 * onFrame handles the jumps, _Move and _Head are called from outside for running and head-butting,
 * and onPhysicsStep turns dirX into velocity and poses. In the flying scene onFrame does nothing;
 * the height follows j, which _JumpAndroid raises and climb lowers again. onFirstFrame fetches the
 * body, animator and gun that the other methods use without a test.
 */
#include "game/player/Skarn.h"

#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/GameMaster.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko {

namespace {
// The aeroplane of the flying boss scene.
constexpr float kPlaneScale = 0.5f;          // times the hero's own size
constexpr float kPlaneGunFireRate = 0.2f;    // seconds between shots
constexpr float kPlaneBulletLife = 0.5f;     // seconds
constexpr float kPlaneGravityScale = 0.1f;   // times the world's gravity
constexpr engine::Vec2 kPlaneBoxSize{6, 4};  // units
constexpr float kClimbSpeed = 4;             // units/s upward
constexpr float kClimbTime = 1;              // game seconds per press
}  // namespace

bool Skarn::flying() const { return world().activeScene().name == scenes::BossFly; }

bool Skarn::jumpPressed() const {
    auto* in = engine::input::Input::of(world());
    return in && (in->buttonDown("Jump") || in->keyDown("Space"));
}

void Skarn::PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clipToPlay, engine::Vec3 posToPlay,
                     int clipPriority) {
    My_Play_Sound::PlayClip(world(), clipToPlay, posToPlay, clipPriority);
}

void Skarn::onFirstFrame() {
    engine::World& w = world();
    // The scene must have set pistolet, as it is used here without a test.
    F2S = pistolet->getComponent<FireScript2D>();

    // Health-bar displays stay where they are instead of following and flipping with the hero.
    for (engine::ui::Canvas* c : gameObject().getComponentsInChildren<engine::ui::Canvas>())
        c->transform().setParent(nullptr, true);

    // The X key alone decides that a checkpoint is stored; Y is then read along with it.
    if (w.store().hasKey(keys::X.name)) {
        transform().setPosition({w.store().getFloat(keys::X.name), w.store().getFloat(keys::Y.name), 0});
    } else if (GameMaster* gm = w.findFirst<GameMaster>()) {
        transform().setPosition(gm->transform().position());
    } else {
        engine::log::warn("Skarn: the scene has no GameMaster; the hero starts where he stands");
    }

    gameObject().setLayer(layers::Hero);
    // Only direct children are visited here, not their own children.
    for (engine::Transform* child : transform().children()) child->gameObject().setLayer(layers::Hero);

    rb = gameObject().getComponent<engine::physics::Body>();
    anim = gameObject().getComponent<engine::anim::Animator>();
    // Taken before the aeroplane's scale is set below, so this copy keeps the hero's size on foot.
    // onAfterFrame flips the copy and writes it back.
    localScale = transform().localScale();

    bool fly = flying();
    std::string path(fly ? resources::HeroAirPlaneController : resources::HeroController);
    std::string error;
    // The hero gets his own copy of the loaded controller. When loading fails, the error is logged
    // and the rest of the setup still runs.
    if (auto controller = w.assets().load<engine::anim::AnimatorController>(path, error))
        anim->setRuntimeController(controller->copy());
    else
        engine::log::error("Skarn: animation controller '{}': {}", path, error);
    if (fly) {
        transform().setLocalScale({kPlaneScale, kPlaneScale, kPlaneScale});
        F2S->fireRate = kPlaneGunFireRate;
        F2S->destroy_time = kPlaneBulletLife;
        rb->setGravityScale(kPlaneGravityScale);
        if (auto* box = gameObject().getComponent<engine::physics::BoxCollider>())
            box->setSize(kPlaneBoxSize);
    }
}

// The vertical speed is zeroed first, so a jump made while falling at -8 starts from the same 0 as
// one from the ground.
void Skarn::Jump() {
    rb->setVelocity({rb->velocity().x, 0});
    rb->addForce({0, jumpForce});
}

// Ends a climb: the aeroplane sinks again and use_j frees the control. A climb lasts 1 s and the
// cooldown 0.5 s, so it is use_j that holds off the next climb.
engine::Task Skarn::climb() {
    co_await engine::wait::seconds(kClimbTime);
    j = kSinkSpeed;
    use_j = false;
}

// Needs both a passed cooldown and an unspent double jump. After a jump at 10 s nextFire is 10.5,
// and a press at exactly 10.5 is still refused. A plain ground jump does not touch nextFire, so
// the double jump may follow it at once.
bool Skarn::cooledDownJump() {
    float now = float(world().time().time);
    if (now <= nextFire || !doubleJumpAllowed) return false;
    nextFire = now + fireRate;
    Jump();
    doubleJumpAllowed = false;
    anim->setBool("doubleJump", true);
    PlayClip(doubleJump, transform().position(), 0);
    return true;
}

void Skarn::_JumpAndroid() {
    float now = float(world().time().time);
    if (!use_j && now > nextFire && flying()) {
        j = kClimbSpeed;
        // Moving nextFire ahead also makes the cooledDownJump call below refuse this same press.
        nextFire = now + fireRate;
        use_j = true;
        startSequence(climb());
    }
    cooledDownJump();
}

void Skarn::onFrame() {
    if (flying()) return;
    // Standing is judged by vertical speed alone, and only exactly 0 counts.
    onTheGround = rb->velocity().y == 0;
    bool pressed = jumpPressed();
    if (onTheGround) {
        // Refilled on every frame on the ground, which is what permits one double jump per flight.
        doubleJumpAllowed = true;
        anim->setBool("doubleJump", false);
        if (pressed) {
            Jump();
            // Once per press, here rather than in the physics steps: a long frame holds several of
            // them and a short one may hold none. The Space key's jump is silent.
            auto* in = engine::input::Input::of(world());
            if (in && in->buttonDown("Jump")) PlayClip(jump, transform().position(), 0);
            // Without this return the same press would go on to cooledDownJump and could spend the
            // double jump just refilled.
            return;
        }
    }
    if (pressed) cooledDownJump();
}

void Skarn::_Head() {
    // The burst reaches dirX only through the next _Move call, where an input of 1 then gives 45
    // instead of 10. canBeQuick stays false until SetSpeedToDefault runs, so bursts cannot
    // overlap.
    if (canBeQuick && onTheGround) {
        canBeQuick = false;
        moveSpeed = kBurstSpeed;
        schedule("SetSpeedToDefault", timeToBeSlow);
    }
    if (!attacking) {
        // A window cannot open in the air, but one already open goes on counting there.
        if (!onTheGround) return;
        PlayClip(HeadFight, transform().position(), 0);
        attacking = true;
        attackTimer = attacked;
        attackTrigger->setEnabled(true);
    }
    // The window only runs down while the control keeps calling.
    if (attackTimer > 0) {
        // The opening call counts too. The call that takes the timer to 0 or below leaves the area
        // enabled; the next call closes it.
        attackTimer -= world().time().deltaTime;
    } else {
        attacking = false;
        attackTrigger->setEnabled(false);
    }
}

// A dirX computed during the burst keeps its speed until _Move is called again.
void Skarn::SetSpeedToDefault() {
    moveSpeed = kRunSpeed;
    canBeQuick = true;
}

void Skarn::DieAudio() { PlayClip(die, transform().position(), 0); }

void Skarn::onPhysicsStep() {
    if (flying()) {
        jump_force = j;
        // Both components are set on each step, so j replaces whatever gravity added to the
        // vertical speed.
        rb->setVelocity({dirX, j});
        float vy = rb->velocity().y;
        anim->setBool("down", vy < 0);
        anim->setBool("up", vy > 0);
        anim->setBool("fire", F2S->fire1);
        return;
    }
    // Only the horizontal part is replaced; jumps and gravity keep the vertical one.
    rb->setVelocity({dirX, rb->velocity().y});
    float vy = rb->velocity().y;
    bool fire = F2S->fire1;
    if (dirX == 0) anim->setBool("isRunning", false);
    if (vy == 0) {
        anim->setBool("isJumping", false);
        anim->setBool("isFalling", false);
    }
    // Running needs a vertical speed of exactly 0: with dirX 10 and a vertical speed of 3 this is
    // false and isJumping is set instead.
    anim->setBool("isRunning", dirX != 0 && vy == 0);
    if (vy > 0) anim->setBool("isJumping", true);
    if (vy < 0) {
        anim->setBool("isJumping", false);
        anim->setBool("isFalling", true);
    }
    anim->setBool("idleFire", fire);
    anim->setBool("jumpFire", fire && vy > 0);
    anim->setBool("runFire", fire && dirX != 0 && vy == 0);
}

// At dirX 0 the last facing is kept. Moving at -10 with a scale of 1 turns x to -1, and later
// frames leave it there. In flight the scale is not written, so the aeroplane's size stays.
void Skarn::onAfterFrame() {
    if (dirX > 0) facingRight = true;
    if (dirX < 0) facingRight = false;
    if ((facingRight && localScale.x < 0) || (!facingRight && localScale.x > 0)) localScale.x = -localScale.x;
    if (!flying()) transform().setLocalScale(localScale);
}

void Skarn::onCollisionBegin(const engine::Contact& c) {
    // As a child of the platform the hero is carried along when it moves.
    if (c.other && c.other->compareTag(tags::Platform)) transform().setParent(&c.other->transform(), true);
}

void Skarn::onCollisionEnd(const engine::Contact& c) {
    // Leaves him with no parent at all, whatever he had before the platform.
    if (c.other && c.other->compareTag(tags::Platform)) transform().setParent(nullptr, true);
}

void Skarn::registerType(engine::Registry& r) {
    r.add<Skarn>("Skarn", "game")
        .field("rb", &Skarn::rb)
        .field("dirX", &Skarn::dirX)
        .field("moveSpeed", &Skarn::moveSpeed)
        .field("jumpForce", &Skarn::jumpForce)
        .field("SpawnSpeed", &Skarn::SpawnSpeed)
        .field("floatPower", &Skarn::floatPower)
        .field("jump", &Skarn::jump)
        .field("doubleJump", &Skarn::doubleJump)
        .field("die", &Skarn::die)
        .field("F2S", &Skarn::F2S)
        .field("pistolet", &Skarn::pistolet)
        .field("attacking", &Skarn::attacking)
        .field("canBeQuick", &Skarn::canBeQuick)
        .field("timeToBeSlow", &Skarn::timeToBeSlow)
        .field("HeadFight", &Skarn::HeadFight)
        .field("attacked", &Skarn::attacked)
        .field("attackTrigger", &Skarn::attackTrigger)
        .field("speed", &Skarn::speed)
        .op("_Move", &Skarn::_Move)
        .op("_JumpAndroid", &Skarn::_JumpAndroid)
        .op("Jump", &Skarn::Jump)
        .op("_Head", &Skarn::_Head)
        .op("DieAudio", &Skarn::DieAudio)
        .op("SetSpeedToDefault", &Skarn::SetSpeedToDefault);
}

}  // namespace bramko
