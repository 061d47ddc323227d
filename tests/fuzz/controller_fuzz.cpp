// Feeds arbitrary bytes to the animation controller reader, beside the shipped sprite sheets; a
// controller it accepts must run on an animator without crashing.
#include <cstdint>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::writeInput("resources/Fuzz.controller.json", data, size);
    static auto w = fuzzing::makeWorld();  // one world for every input: the sheets stay loaded
    w->assets().clear();
    std::string err;
    auto controller = w->assets().load<engine::anim::AnimatorController>("Fuzz", err);
    if (!controller) return 0;
    engine::GameObject& o = w->createObject("Animated");
    o.addComponent<engine::render::SpriteRenderer>();
    if (auto* a = o.addComponent<engine::anim::Animator>()) a->setController(controller);
    for (int i = 0; i < 3; ++i) w->runFrame(0.1f);
    w->destroyImmediate(&o);
    return 0;
}
