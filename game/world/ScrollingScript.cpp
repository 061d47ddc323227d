/*
 * Moves its own transform by speed.x times direction every frame and, when linked, moves the main
 * camera by the same step. The first frame chooses the decoration rule from the active scene's
 * name and collects the children it applies to. While the rule is on, each frame recolours those
 * children before the layer moves, so the test sees their positions from before this frame's step.
 */
#include "game/world/ScrollingScript.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/foundation/Names.h"

namespace bramko {

namespace {
// The x lines of the decoration rule in the two levels that have one.
constexpr float kScene2Step = 90;
constexpr float kAfterFlyStep = 230;

constexpr engine::Color kHidden{1, 1, 1, 0};
}  // namespace

void ScrollingScript::onFirstFrame() {
    const std::string& scene = world().activeScene().name;
    if (scene == scenes::Scene2) {
        deregabl = true;
        step = kScene2Step;
    } else if (scene == scenes::Scene2AfterFly) {
        deregabl = true;
        step = kAfterFlyStep;
    }
    if (!deregabl) return;
    // The children are added to whatever _clouds already holds. Comparing i + 1 with the size,
    // rather than i with size - 1, keeps the unsigned count from wrapping when there are no
    // children.
    const auto& children = transform().children();
    // The last child is the layer itself, not a decoration.
    for (size_t i = 0; i + 1 < children.size(); ++i) _clouds.emplace_back(&children[i]->gameObject());
}

// The scene decides which side of the line is hidden. In Scene2, with step 90, a decoration at x
// 95 is hidden and one at exactly 90 is shown. Showing sets plain white, so a tint of the sprite's
// own does not survive.
void ScrollingScript::showDecorations() {
    const std::string& scene = world().activeScene().name;
    const bool scene2 = scene == scenes::Scene2;
    if (!scene2 && scene != scenes::Scene2AfterFly) return;
    for (const auto& o : _clouds) {
        if (!o) continue;
        auto* sprite = o->getComponent<engine::render::SpriteRenderer>();
        if (!sprite) continue;
        float x = o->transform().position().x;
        // Before the flight they stand left of the line; after it, right of it.
        bool hidden = scene2 ? x > step : x < step;
        sprite->color = hidden ? kHidden : engine::Color::white();
    }
}

void ScrollingScript::onFrame() {
    if (deregabl) showDecorations();
    float dt = world().time().frameTime;
    engine::Vec3 m{speed.x * direction.x * dt, speed.x * direction.y * dt, 0};
    transform().translate(transform().rotation().rotate(m));
    if (!isLinkedToCamera) return;
    if (engine::render::Camera* cam = engine::render::Camera::main(world())) {
        engine::Transform& t = cam->transform();
        // The step is turned by the camera's own rotation, so camera and layer go the same way
        // only while their rotations agree.
        t.translate(t.rotation().rotate(m));
    }
}

void ScrollingScript::registerType(engine::Registry& r) {
    r.add<ScrollingScript>("ScrollingScript", "game")
        .field("speed", &ScrollingScript::speed)
        .field("direction", &ScrollingScript::direction)
        .field("isLinkedToCamera", &ScrollingScript::isLinkedToCamera)
        .field("_clouds", &ScrollingScript::_clouds)
        .field("deregabl", &ScrollingScript::deregabl)
        .field("step", &ScrollingScript::step);
}

}  // namespace bramko
