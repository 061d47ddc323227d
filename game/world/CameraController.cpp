/*
 * The view's x comes from the hero or from the camera's own position, is clamped against the
 * bounds box and is then written to both the camera and the left wall. One half-width serves the
 * clamp and the wall's placement, so the two stay in step.
 */
#include "game/world/CameraController.h"

#include "game/player/HeroLookup.h"

namespace bramko {

void CameraController::onFirstFrame() {
    if (engine::GameObject* hero = findHeroObject(world())) player = &hero->transform();
    cam = gameObject().getComponent<engine::render::Camera>();
}

void CameraController::onFrame() {
    engine::Rect box = cameraBounds->bounds();
    min = {box.x, box.y};
    max = {box.xMax(), box.yMax()};

    engine::Vec3 own = transform().position();
    float x = own.x;
    if (isFollowing) x = player->position().x;

    engine::Vec2 screen = engine::render::screenSize(world());
    // Half the view's width in world units, since orthographicSize is half its height: size 5 at
    // 1920 by 1080 gives about 8.89.
    float h = cam->orthographicSize * screen.x / screen.y;
    x = engine::clampf(x, min.x + h, max.x - h);

    transform().setPosition({x, own.y, own.z});
    LeftBorder->transform().setPosition({x - h, own.y, 0});
}

void CameraController::registerType(engine::Registry& r) {
    r.add<CameraController>("CameraController", "game")
        .field("cameraBounds", &CameraController::cameraBounds)
        .field("isFollowing", &CameraController::isFollowing)
        .field("LeftBorder", &CameraController::LeftBorder)
        .field("player", &CameraController::player)
        .field("min", &CameraController::min)
        .field("max", &CameraController::max);
}

}  // namespace bramko
