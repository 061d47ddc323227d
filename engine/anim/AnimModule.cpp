/*
 * Registers the Animator type and prepares a world to run it; install looks for the system and the
 * loader before adding them, so a repeated call adds neither twice.
 */
#include "engine/anim/AnimModule.h"

#include "engine/anim/AnimSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"

namespace engine::anim {

void registerTypes(Registry& r) { registerAnimator(r); }

void install(World& w, bool) {
    if (!w.subsystem<AnimSystem>()) w.addSubsystem(std::make_unique<AnimSystem>());
    if (!w.assets().hasLoader(typeid(AnimatorController)))
        w.assets().addLoader(
            typeid(AnimatorController), "animation controller",
            [&registry = w.registry()](AssetStore& store, const std::string& path, std::string& error) {
                // The registry is captured by reference, so it must outlive this loader.
                return loadController(store, path, error, &registry);
            });
}

}  // namespace engine::anim
