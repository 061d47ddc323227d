/*
 * Measures the sprite at unit scale, then sets the scale that makes it as wide and high as the
 * orthographic view. The physics steps wait for started_, since the sprite and camera are looked
 * up on the first frame.
 */
#include "game/world/AutoStretchSprite.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace bramko {

void AutoStretchSprite::onFirstFrame() {
    engine::World& w = world();
    if (engine::GameObject* o = w.findWithTag("MainCamera"))
        mainCamera = o->getComponent<engine::render::Camera>();
    if (!mainCamera) mainCamera = w.findFirst<engine::render::Camera>();
    spriteRenderer = gameObject().getComponent<engine::render::SpriteRenderer>();
    started_ = true;
    stretch();
}

void AutoStretchSprite::onPhysicsStep() {
    if (started_ && ExecuteOnUpdate) stretch();
}

void AutoStretchSprite::stretch() {
    if (!spriteRenderer || !mainCamera) return;
    engine::Transform& t = transform();
    // The bounds include the current scale, so it is reset before measuring; otherwise each pass
    // would build on the last one's result.
    t.setLocalScale({1, 1, 1});
    const engine::Rect size = spriteRenderer->bounds();
    // Written as negated tests so that NaN is turned away along with zero, before the divisions
    // below.
    if (!(size.width > 0) || !(size.height > 0)) return;
    const float viewHeight = 2 * mainCamera->orthographicSize;
    const engine::Vec2 screen = engine::render::screenSize(world());
    // An orthographicSize of 5 gives height 10; on a 1920 by 1080 screen the width is about 17.8,
    // so a sprite 4 wide gets x scale 4.44.
    const float viewWidth = viewHeight / screen.y * screen.x;
    t.setLocalScale({viewWidth / size.width, viewHeight / size.height, 1});
}

void AutoStretchSprite::registerType(engine::Registry& r) {
    r.add<AutoStretchSprite>("AutoStretchSprite", "game")
        .field("ExecuteOnUpdate", &AutoStretchSprite::ExecuteOnUpdate)
        .field("spriteRenderer", &AutoStretchSprite::spriteRenderer)
        .field("mainCamera", &AutoStretchSprite::mainCamera);
}

}  // namespace bramko
