#include "game/player/SkarnHP.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"

namespace bramko {

namespace {

constexpr int kIcons = 8;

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
    hp = kIcons;
    std::string error;
    auto icon = w.assets().load<engine::Prefab>(std::string(resources::PaperIcon), error);
    if (!icon || !icon->root) engine::log::error("SkarnHP: resource '{}': {}", resources::PaperIcon, error);
    for (int i = 0; icon && icon->root && i < kIcons; ++i) {
        engine::GameObject& copy =
            w.instantiate(*icon->root, transform().position(), engine::Quat::identity());
        copy.transform().setParent(&HealthBar->transform(), true);
        copy.transform().setLocalScale({1, 1, 1});
    }
    maxHp = hp;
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
            schedule("_Restart_Window", 2);
        }
        pistol->setActive(false);
    }
    anim->setTrigger("hit");
    for (int i = 0; i < damage; ++i) {
        engine::GameObject* icon = firstLiveIcon(*HealthBar);
        if (!icon) break;
        w.destroy(icon);
    }
}

void SkarnHP::onBecameInvisible() {
    hp = 0;
    if (editor_mode) return;
    restart_window->setActive(true);
    rb->setVelocity({0, 0});
    roc->setEnabled(false);
    pistol->setActive(false);
}

void SkarnHP::Health(int health) {
    // The amount replaces the hit points; the bar shows whole multiples of the maximum only.
    hp = health;
    if (maxHp != 0) img->setFillAmount(float(health / maxHp));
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
