// Feeds arbitrary bytes to the scene reader as a scene file and as a prefab, with every engine and game
// type registered and the shipped content beside it: it must never crash, and a failed load must leave
// nothing behind.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/data/SceneReader.h"
#include "tests/fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::writeInput("scenes/Fuzz.json", data, size);
    fuzzing::writeInput("resources/Fuzz.prefab.json", data, size);
    auto w = fuzzing::makeWorld();
    std::string err;
    if (w->loadSceneNow("Fuzz", &err)) {
        for (int i = 0; i < 2; ++i) w->runFrame(0.02f);
    } else if (!w->activeScene().roots().empty()) {
        std::abort();  // a failed load must leave nothing behind
    }
    w->assets().load<engine::Prefab>("Fuzz", err);
    return 0;
}
