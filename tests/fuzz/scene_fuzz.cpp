// Feeds arbitrary bytes to the scene reader as a scene file and as a prefab: it must never crash,
// leak objects on failure, or leave a half-built scene behind.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/SceneReader.h"
#include "tests/support/Recorder.h"

namespace {

std::filesystem::path contentRoot() {
    static std::filesystem::path root = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bramko-scene-fuzz-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        std::filesystem::path r = tmpl;
        std::filesystem::create_directories(r / "scenes");
        std::filesystem::create_directories(r / "resources");
        engine::log::setLevel(engine::log::Level::Off);
        return r;
    }();
    return root;
}

void write(const std::filesystem::path& p, const uint8_t* data, size_t size) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), long(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto root = contentRoot();
    write(root / "scenes" / "Fuzz.json", data, size);
    write(root / "resources" / "Fuzz.prefab.json", data, size);
    testing_support::TestWorld t;
    engine::data::installContent(t.w(), root);
    t.w().setProject({{"Fuzz"}, "Fuzz", {}});
    std::string err;
    if (t.w().loadSceneNow("Fuzz", &err)) {
        for (int i = 0; i < 2; ++i) t.w().runFrame(0.02f);
    } else if (!t.w().allObjects().empty()) {
        std::abort();  // a failed load must leave nothing behind
    }
    t.w().assets().load<engine::Prefab>("Fuzz", err);
    return 0;
}
