#include "engine/render/RenderModule.h"

#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenEffect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::render {

void registerTypes(Registry& r) {
    registerCamera(r);
    registerSpriteRenderer(r);
    registerScreenEffect(r);
}

void install(World& w, bool headless) {
    // Headless or not, the world starts on the null backend: sprites load the same (sizes, pivots) and
    // visibility works; a window swaps in its GL backend when it has a context.
    (void)headless;
    if (!w.subsystem<RenderSystem>())
        w.addSubsystem(std::make_unique<RenderSystem>(w, std::make_unique<NullBackend>()));
    if (!w.assets().hasLoader(typeid(SpriteSheet)))
        w.assets().addLoader(typeid(SpriteSheet), "sprite sheet", loadSpriteSheet);
    if (!w.assets().hasLoader(typeid(Sprite))) w.assets().addLoader(typeid(Sprite), "sprite", loadSprite);
}

}  // namespace engine::render
