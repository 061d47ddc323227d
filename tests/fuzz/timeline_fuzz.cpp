// Feeds arbitrary bytes to the input timeline reader with the whole game's registry and the input
// module's checks, then runs every event it accepts against a world without objects. It must never
// crash; a refusal names the file, line and column; what loads runs without surprises (a call to a
// missing object is an error, never undefined behaviour).
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/Modules.h"
#include "app/Timeline.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

const engine::Registry& registry() {
    static engine::Registry* r = [] {
        engine::log::setLevel(engine::log::Level::Off);
        auto* reg = new engine::Registry;
        bramko::registerAllTypes(*reg);
        return reg;
    }();
    return *r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Registry& reg = registry();
    engine::World world(reg);
    auto input = std::make_unique<engine::input::Input>();
    engine::input::Input& in = *input;
    world.addSubsystem(std::move(input));
    engine::input::Input scratch(in.settings());
    bramko::Timeline t;
    t.setDeviceCheck([&scratch](const bramko::TimelineEvent& e, std::string& error) {
        return scratch.feedScripted(e.kind, e.data, std::string(), error);
    });
    t.setDeviceSink([&in](const bramko::TimelineEvent& e, std::string& error) {
        return in.feedScripted(e.kind, e.data, std::string(), error);
    });
    std::string error;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!t.loadText(text, "fuzz.json", 1.0 / 60.0, reg, error)) {
        check(error.rfind("fuzz.json:", 0) == 0);
        return 0;
    }
    check(t.hashEvery() >= 1);
    for (float dt : t.frameTimes()) check(dt > 0 && dt <= 1);
    // Every event, each frame's in turn; the first that cannot run ends it with a placed message.
    if (!t.runFrame(world, std::numeric_limits<std::int64_t>::max(), error))
        check(error.rfind("fuzz.json:", 0) == 0);
    world.runFrame(1.0f / 60.0f);
    return 0;
}
