/*
 * Finds the Image or SpriteRenderer on its own game object at the first frame and keeps it showing
 * the current language's sprite for the key. A component that finds its target makes sure the
 * localization store is loaded, refreshes once the store is initialized, and joins a static list
 * that outlives scenes. A language change walks that list and refreshes the entries that belong to
 * the running world.
 */
#include "game/framework/localization/LocalizedSprite.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/framework/core/Debugger.h"
#include "game/framework/core/Orvex.h"
#include "game/framework/localization/QuelmLocalization.h"

namespace OrvexEngine::Localization {

std::vector<engine::Ref<LocalizedSprite>>& LocalizedSprite::Registered() {
    static std::vector<engine::Ref<LocalizedSprite>> registry;
    return registry;
}

void LocalizedSprite::OnLanguageChanged() {
    auto& registry = Registered();
    std::erase_if(registry, [](const engine::Ref<LocalizedSprite>& r) { return !r; });
    // The loop walks a copy, so a component that registers during a refresh cannot invalidate the
    // iteration.
    const std::vector<engine::Ref<LocalizedSprite>> now = registry;
    for (const engine::Ref<LocalizedSprite>& r : now)
        if (LocalizedSprite* s = r.get(); s && &s->world() == engine::World::current())
            s->_OnLanguageChanged();
}

void LocalizedSprite::onFirstFrame() {
    bool found = false;
    if (type == SpriteComponentType::Image) {
        image = gameObject().getComponent<engine::ui::Image>();
        found = bool(image);
    } else {
        spriteRenderer = gameObject().getComponent<engine::render::SpriteRenderer>();
        found = bool(spriteRenderer);
    }
    if (!found) {
        Debugger::LogError(
            type == SpriteComponentType::Image
                ? "There is no Image component attached to the gameobject: " + gameObject().name
                : "There is no SpriteRenderer component attached to the gameobject: " + gameObject().name,
            &gameObject());
        // Leaving here keeps a component without a target out of the list, so OnLanguageChanged
        // does not reach it.
        return;
    }
    if (QuelmLocalization::LoadIfNotInScene()) {
        // The wait can outlast this component, so the callback holds a reference and tests it
        // before use.
        engine::Ref<LocalizedSprite> self = this;
        Orvex::When([] { return QuelmLocalization::IsInitialized(); },
                    [self] {
                        if (self) self->_OnLanguageChanged();
                    });
    }
    auto& registry = Registered();
    std::erase_if(registry,
                  [](const engine::Ref<LocalizedSprite>& r) { return !r; });  // gone with their scenes
    if (std::find(registry.begin(), registry.end(), engine::Ref<LocalizedSprite>(this)) == registry.end())
        registry.push_back(this);
}

// A missing sprite clears the target: the renderer receives the null pointer, the image an empty
// path.
void LocalizedSprite::_OnLanguageChanged() {
    std::shared_ptr<engine::render::Sprite> sprite = QuelmLocalization::GetSprite(key);
    if (type == SpriteComponentType::SpriteRenderer && spriteRenderer)
        spriteRenderer->setSprite(sprite);
    else if (type == SpriteComponentType::Image && image)
        image->sprite = sprite ? sprite->path : std::string();
}

void LocalizedSprite::registerType(engine::Registry& r) {
    r.add<LocalizedSprite>("LocalizedSprite", "framework")
        .field("type", &LocalizedSprite::type)
        .field("key", &LocalizedSprite::key)
        .op("_OnLanguageChanged", &LocalizedSprite::_OnLanguageChanged);
}

}  // namespace OrvexEngine::Localization
