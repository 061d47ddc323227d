#pragma once
// Shows the sprite of one key of the localization store on a UI image or a world sprite renderer.

#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace OrvexEngine::Localization {

enum class SpriteComponentType { Image = 0, SpriteRenderer = 1 };

class LocalizedSprite : public engine::Behaviour {
public:
    SpriteComponentType type = SpriteComponentType::Image;
    std::string key;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::render::SpriteRenderer> spriteRenderer;

    /// Refreshes every registered sprite, in registration order; those destroyed since are skipped.
    static void OnLanguageChanged();
    /// The target shows the key's sprite in the current language, or nothing when there is none.
    void _OnLanguageChanged();

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);

private:
    static std::vector<engine::Ref<LocalizedSprite>>& Registered();
};

}  // namespace OrvexEngine::Localization

namespace engine {
template <>
struct EnumNames<OrvexEngine::Localization::SpriteComponentType> {
    static constexpr const char* const kNames[] = {"Image", "SpriteRenderer"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 2;
};
}  // namespace engine
