/*
 * Holds the small steps that enemy components share: measuring distance, facing, running, reading
 * a partner's registered fields, and timing attack pauses. Most are free functions that work on
 * state the caller passes in and keeps, such as its flip flag or scale. AttackPause holds state of
 * its own: a queue of end times served by one sequence.
 */
#include "game/enemies/EnemySupport.h"

#include <cmath>

namespace bramko {

float planeDistance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

float spaceDistance(engine::Vec3 a, engine::Vec3 b) {
    float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void takeHero(engine::Ref<engine::Transform>& player, engine::GameObject* hero) {
    if (hero) player = &hero->transform();
}

engine::Behaviour* behaviourOfType(const engine::GameObject& o, std::string_view typeName) {
    return dynamic_cast<engine::Behaviour*>(o.getComponent(typeName));
}

namespace {
void mirror(engine::Transform& self) {
    engine::Vec3 s = self.localScale();
    self.setLocalScale({-s.x, s.y, s.z});
}
}  // namespace

void mirrorTowardHero(engine::Transform& self, float heroX, bool& flip) {
    // flip records that the scale is already negated, so each change of side mirrors once. From x
    // 5 with the hero at 2, d is -3: flip is set and scale 1 becomes -1, and later frames change
    // nothing until he passes to the right.
    float d = heroX - self.position().x;
    if (d < 0 && !flip) {
        flip = true;
        mirror(self);
    }
    if (d > 0 && flip) {
        flip = false;
        mirror(self);
    }
}

void faceWalkingDirection(engine::Transform& self, float dirX, bool& facingRight, engine::Vec3& localScale) {
    if (dirX > 0) facingRight = true;
    if (dirX < 0) facingRight = false;
    if ((facingRight && localScale.x < 0) || (!facingRight && localScale.x > 0)) localScale.x = -localScale.x;
    self.setLocalScale(localScale);
}

void turnAtPatrolBounds(float x, float left, float right, float& dirX) {
    if (x < left)
        dirX = 1;
    else if (x > right)
        dirX = -1;
}

void runAlongFacing(engine::physics::Body& rb, const engine::Transform& self, float speed) {
    // The scale's size counts as well as its sign: speed 5 at scale -0.5 gives -2.5.
    rb.setVelocity({speed * self.localScale().x, rb.velocity().y});
}

void setFlag(engine::anim::Animator* anim, std::string_view name, bool value) {
    if (anim && !name.empty()) anim->setBool(name, value);
}

bool registeredBool(const engine::Component& c, std::string_view field, bool fallback) {
    // A missing type, an unknown field or a non-bool value all give the fallback, so a renamed
    // field raises no error here.
    const engine::FieldInfo* f = c.type() ? c.type()->field(field) : nullptr;
    if (!f) return fallback;
    engine::Json v = f->write(c);
    return v.is_boolean() ? v.get<bool>() : fallback;
}

std::optional<float> registeredNumber(const engine::Component& c, std::string_view field) {
    const engine::FieldInfo* f = c.type() ? c.type()->field(field) : nullptr;
    if (!f) return std::nullopt;
    engine::Json v = f->write(c);
    if (!v.is_number()) return std::nullopt;
    return v.get<float>();
}

AttackPause::~AttackPause() {
    // The sequence may outlive this object; the shared flag tells its cleanup to leave the
    // destroyed members alone.
    if (alive_) *alive_ = false;
}

void AttackPause::start(engine::Behaviour& owner, float delay, bool& attack) {
    // Queued before the sequence starts, because run ends at once on an empty queue.
    ends_.push(owner.world().time().time + delay);
    // While a sequence runs, later calls only add end times and their attack argument is unused,
    // so one AttackPause serves one flag.
    if (!running_) owner.startSequence(run(owner.world(), attack));
}

engine::Task AttackPause::run(engine::World& w, bool& attack) {
    if (!alive_) alive_ = std::make_shared<bool>(true);
    running_ = true;
    // The sequence also ends when its object is deactivated; its pauses go with it, as theirs would.
    struct Ended {
        AttackPause* pause;
        std::shared_ptr<bool> alive;
        ~Ended() {
            if (!*alive) return;
            pause->running_ = false;
            // Dropping leftover times keeps old pauses from firing in the next sequence.
            pause->ends_ = {};
        }
    } ended{this, alive_};
    while (!ends_.empty()) {
        // The top is read afresh at each test, so a shorter pause added later can end first.
        co_await engine::wait::until([this, &w] { return w.time().time >= ends_.top(); });
        while (!ends_.empty() && ends_.top() <= w.time().time) ends_.pop();
        attack = true;
    }
}

}  // namespace bramko
