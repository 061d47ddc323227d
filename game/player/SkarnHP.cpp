#include "game/player/SkarnHP.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"

namespace bramko {

namespace {

constexpr int kStartHp = 8;               // hit points, one icon each
constexpr float kRestartWindowDelay = 2;  // game seconds from the fatal hit

// Icons already destroyed this frame are still children until the frame ends; they no longer count.
engine::GameObject* firstLiveIcon(engine::GameObject& bar) {
    for (engine::Transform* c : bar.transform().children())
        if (!c->gameObject().destroyPending()) return &c->gameObject();
    return nullptr;
}

}  // namespace

int SkarnHP::iconCount() const {
    int n = 0;
    if (HealthBar)
        for (engine::Transform* c : HealthBar->transform().children())
            n += c->gameObject().destroyPending() ? 0 : 1;
    return n;
}

void SkarnHP::onFirstFrame() {
    anim = gameObject().getComponent<engine::anim::Animator>();
    img = HealthBar->getComponent<engine::ui::Image>();
    rb = gameObject().getComponent<engine::physics::Body>();
    roc = gameObject().getComponent<Skarn>();
    _Hp();
}

void SkarnHP::_Hp() {
    engine::World& w = world();
    for (engine::Transform* c : HealthBar->transform().children()) w.destroy(&c->gameObject());
    hp = kStartHp;
    showHitPoints();
    maxHp = hp;
}

void SkarnHP::showHitPoints() {
    if (!HealthBar) return;
    engine::World& w = world();
    int want = std::max(hp, 0);
    int have = iconCount();
    for (; have > want; --have) w.destroy(firstLiveIcon(*HealthBar));
    if (have == want) return;
    std::string error;
    auto icon = w.assets().load<engine::Prefab>(std::string(resources::PaperIcon), error);
    if (!icon || !icon->root) {
        engine::log::error("SkarnHP: resource '{}': {}", resources::PaperIcon, error);
        return;
    }
    // The container's layout places the icons; they start at the hero with unit scale.
    for (; have < want; ++have) {
        engine::GameObject& copy =
            w.instantiate(*icon->root, transform().position(), engine::Quat::identity());
        copy.transform().setParent(&HealthBar->transform(), true);
        copy.transform().setLocalScale({1, 1, 1});
    }
}

void SkarnHP::MakeDamage(int damage) {
    engine::World& w = world();
    hp -= damage;
    My_Play_Sound::PlayClip(w, hit, transform().position(), 0);
    if (hp <= 0) {
        // A camera without a source has nothing to stop; the rest of the death still happens.
        if (auto* cam = w.findFirst<engine::render::Camera>())
            if (auto* source = cam->gameObject().getComponent<engine::audio::AudioSource>()) source->stop();
        anim->setBool("die", true);
        isDead = true;
        rb->setVelocity({0, 0});
        rb->setSimulated(false);
        roc->setEnabled(false);
        if (!restart) {
            restart = true;
            schedule("_Restart_Window", kRestartWindowDelay);
        }
        pistol->setActive(false);
    }
    anim->setTrigger("hit");
    showHitPoints();
}

bool SkarnHP::belowEveryView() const {
    float top = transform().position().y;
    if (auto* sprite = gameObject().getComponent<engine::render::SpriteRenderer>())
        top = sprite->bounds().yMax();
    for (const engine::render::Camera* cam : engine::render::Camera::allActive(world()))
        if (top >= cam->viewRect().y) return false;
    return true;
}

void SkarnHP::onBecameInvisible() {
    outOfView = true;
    if (belowEveryView()) fellOut();
}

void SkarnHP::onBecameVisible() { outOfView = false; }

void SkarnHP::onFrame() {
    // Out of view above or beside, he may still come down out of sight (past the end of the
    // camera's run, say); once he is below every view he has fallen.
    if (outOfView && !fell && belowEveryView()) fellOut();
    // hp is a public field that other components may write; the row follows it.
    showHitPoints();
}

void SkarnHP::fellOut() {
    fell = true;
    hp = 0;
    showHitPoints();
    if (editor_mode) return;
    restart_window->setActive(true);
    rb->setVelocity({0, 0});
    roc->setEnabled(false);
    pistol->setActive(false);
}

void SkarnHP::Health(int health) {
    // A pickup is a floor for the hit points: it never takes any away. The bar image shows whole
    // multiples of the maximum only.
    hp = std::max(hp, health);
    if (maxHp != 0) img->setFillAmount(float(hp / maxHp));
    showHitPoints();
}

void SkarnHP::_Restart_Window() { restart_window->setActive(true); }

void SkarnHP::registerType(engine::Registry& r) {
    r.add<SkarnHP>("SkarnHP", "game")
        .field("Player", &SkarnHP::Player)
        .field("hit", &SkarnHP::hit)
        .field("HealthBar", &SkarnHP::HealthBar)
        .field("hp", &SkarnHP::hp)
        .field("maxHp", &SkarnHP::maxHp)
        .field("restart_window", &SkarnHP::restart_window)
        .field("pistol", &SkarnHP::pistol)
        .field("bul", &SkarnHP::bul)
        .field("editor_mode", &SkarnHP::editor_mode)
        .op("MakeDamage", &SkarnHP::MakeDamage)
        .op("Health", &SkarnHP::Health)
        .op("_Hp", &SkarnHP::_Hp)
        .op("_Restart_Window", &SkarnHP::_Restart_Window);
}

}  // namespace bramko
