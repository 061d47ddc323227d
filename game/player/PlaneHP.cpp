/*
 * Keeps the aeroplane's hit points around one clock, immune, which counts up in seconds: hits are
 * dropped while it is below kImmuneFor, and writing kVulnerable to it ends the protection early.
 * The first frame gathers the bar, the markers and the backgrounds for the later methods, which
 * test each one because a scene may lack it. An accepted hit passes from MakeDamage to takeHit,
 * which lowers hp, plays the effects, starts death once and redraws the bar.
 */
#include "game/player/PlaneHP.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko {

namespace {
constexpr engine::Color kFaded{1, 1, 1, 50.0f / 255.0f};

// The scrolling backgrounds live in a folder that builds on this one: they are found by type name.
constexpr std::string_view kScrollingScript = "ScrollingScript";

float distance(engine::Vec3 a, engine::Vec3 b) {
    engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
}  // namespace

void PlaneHP::onFirstFrame() {
    engine::World& w = world();
    // The bar stays on the screen instead of flying with the aeroplane.
    auto canvases = gameObject().getComponentsInChildren<engine::ui::Canvas>(true);
    if (!canvases.empty()) canvases.front()->transform().setParent(nullptr, true);
    // The name is tried as a path first and as a plain name second. Either way the result replaces
    // whatever the scene stored in start_Object.
    start_Object = w.findPath(start_object_name);
    if (!start_Object) start_Object = w.find(start_object_name);
    scroling_scripts.clear();
    for (engine::GameObject* o : w.allObjects()) {
        if (o->isTemplate() || o->destroyPending()) continue;
        if (auto* s = dynamic_cast<engine::Behaviour*>(o->getComponent(kScrollingScript)))
            scroling_scripts.emplace_back(s);
    }
    finish = w.findWithTag(tags::FlyEnd);
    ss = dynamic_cast<engine::Behaviour*>(gameObject().getComponent(kScrollingScript));
    anim = gameObject().getComponent<engine::anim::Animator>();
    if (HealthBar) img = HealthBar->getComponent<engine::ui::Image>();
    rb = gameObject().getComponent<engine::physics::Body>();
    // The scene's hp becomes the full mark of the bar, so this must come before showFill.
    maxHp = float(hp);
    showFill();  // full, or left alone when the scene gave no hit points
    scheduleRepeating("_Immune", 0, kBlinkInterval);
    // Hardcore starts without protection: 5 is already past the limit of 3, so the first hit
    // counts.
    if (w.store().getInt(keys::Hardcore.name) == 1) immune = kVulnerable;
}

// Each run flips b, so the sprite alternates between faded and white. Past the limit every run
// writes white, so the sprite cannot stay faded, and another tint on it lasts only until the next
// run.
void PlaneHP::_Immune() {
    auto* sprite = gameObject().getComponent<engine::render::SpriteRenderer>();
    if (!sprite) return;
    if (immune > kImmuneFor) {
        sprite->color = engine::Color::white();
        return;
    }
    sprite->color = b ? engine::Color::white() : kFaded;
    b = !b;
}

void PlaneHP::onFrame() {
    immune += world().time().frameTime;
    engine::Vec3 here = transform().position();
    // Near the start marker the count jumps to 5 once it passes 0.5, so hits land after half a
    // second instead of three.
    if (start_Object && distance(here, start_Object->transform().position()) < kNearStart &&
        immune > kNearStartImmune)
        immune = kVulnerable;
    if (finish && distance(here, finish->transform().position()) < kFinishReach) {
        // Runs on every frame within reach, so each reference is tested again. The script is
        // destroyed, not the object carrying it.
        for (const auto& s : scroling_scripts)
            if (s) world().destroy(s.get());
    }
}

void PlaneHP::MakeDamage(int damage) {
    if (immune < kImmuneFor) return;
    engine::Store& store = world().store();
    bool immortal = store.getInt(keys::Immortal.name) == 1;
    // The extra hit is a complete one with its own sound and trigger: 20 hit points and a damage
    // of 5 go to 12, then to 7.
    if (store.getInt(keys::Hardcore.name) == 1) takeHit(kHardcoreExtraHit, immortal);
    takeHit(damage, immortal);
}

void PlaneHP::takeHit(int damage, bool immortal) {
    engine::World& w = world();
    // Immortality only spares the hit points; sound and animation still play.
    if (!immortal) hp -= damage;
    My_Play_Sound::PlayClip(w, hit, transform().position(), 0);
    if (anim) anim->setTrigger("hit");
    // Later hits still find hp at or below 0; isDead keeps them from starting the death sequence
    // again.
    if (hp <= 0 && !isDead) {
        if (auto* cam = w.findFirst<engine::render::Camera>())
            if (auto* source = cam->gameObject().getComponent<engine::audio::AudioSource>()) source->stop();
        if (anim) anim->setBool("die", true);
        isDead = true;
        startSequence(deathDisplay());
        if (pistol) pistol->setActive(false);
        if (rb) rb->setSimulated(false);
    }
    showFill();
}

engine::Task PlaneHP::deathDisplay() {
    co_await engine::wait::seconds(kDeathDisplayAfter);
    if (im) im->setActive(true);
}

void PlaneHP::showFill() {
    if (img && maxHp != 0) img->setFillAmount(float(hp) / maxHp);
}

void PlaneHP::Health(int health) {
    hp += health;
    showFill();
}

void PlaneHP::registerType(engine::Registry& r) {
    r.add<PlaneHP>("PlaneHP", "game")
        .field("start_Object", &PlaneHP::start_Object)
        .field("start_object_name", &PlaneHP::start_object_name)
        .field("hit", &PlaneHP::hit)
        .field("HealthBar", &PlaneHP::HealthBar)
        .field("ss", &PlaneHP::ss)
        .field("hp", &PlaneHP::hp)
        .field("anim", &PlaneHP::anim)
        .field("im", &PlaneHP::im)
        .field("pistol", &PlaneHP::pistol)
        .field("scroling_scripts", &PlaneHP::scroling_scripts)
        .field("finish", &PlaneHP::finish)
        .field("immune", &PlaneHP::immune)
        .op("MakeDamage", &PlaneHP::MakeDamage)
        .op("Health", &PlaneHP::Health)
        .op("_Immune", &PlaneHP::_Immune);
}

}  // namespace bramko
