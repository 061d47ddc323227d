// Feeds arbitrary bytes to the input timeline reader with the engine modules' registry (plus one
// component with an operation of each argument kind) and the input module's checks, then runs every
// event it accepts against a world holding that component. It must never crash; a refusal names the
// file, line and column; what loads runs without surprises (a call to a missing object is an error,
// never undefined behaviour). The game's own types stay out: this fuzz build cannot compile the
// framework's sequences.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "app/Timeline.h"
#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Takes every kind of argument a timeline call can give, and checks it got what it was promised.
class Probe : public engine::Behaviour {
public:
    void Flag(bool) {}
    void Count(int) {}
    void Move(float v) { check(std::isfinite(v)); }
    void Say(std::string) {}
    void Poke() {}
};

const engine::Registry& registry() {
    static engine::Registry* r = [] {
        engine::log::setLevel(engine::log::Level::Off);
        auto* reg = new engine::Registry;
        engine::physics::registerTypes(*reg);
        engine::render::registerTypes(*reg);
        engine::anim::registerTypes(*reg);
        engine::input::registerTypes(*reg);
        engine::audio::registerTypes(*reg);
        engine::ui::registerTypes(*reg);
        reg->add<Probe>("Probe", "fuzz")
            .op("Flag", &Probe::Flag)
            .op("Count", &Probe::Count)
            .op("Move", &Probe::Move)
            .op("Say", &Probe::Say)
            .op("Poke", &Probe::Poke);
        return reg;
    }();
    return *r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Registry& reg = registry();
    engine::World world(reg);
    world.addComponent(world.createObject("Hero"), "Probe");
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
