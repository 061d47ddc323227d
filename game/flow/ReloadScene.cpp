/*
 * Polls for R on each frame and loads the active scene again by its build index; without an input
 * object nothing happens.
 */
#include "game/flow/ReloadScene.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace bramko {

void ReloadScene::onFirstFrame() { anim = gameObject().getComponent<engine::anim::Animator>(); }

void ReloadScene::onFrame() {
    auto* in = engine::input::Input::of(world());
    if (in && in->keyDown("R")) world().loadScene(world().activeScene().buildIndex);
}

void ReloadScene::registerType(engine::Registry& r) { r.add<ReloadScene>("ReloadScene", "game"); }

}  // namespace bramko
