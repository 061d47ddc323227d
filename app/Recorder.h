#pragma once
// Recording what the player did (--record FILE) as an input timeline that a headless run replays:
// the timeline's own events as they ran, and in a windowed run what the devices did each frame
// (keys, mouse, scroll, gamepad buttons and sticks, touches, the window's focus and size), with each frame's
// time step and the world state hash after every N frames.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/StateHash.h"
#include "app/Timeline.h"
#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/input/Controls.h"

namespace bramko {

class Recorder {
public:
    /// hashEvery: frames between recorded hashes (from 1). devices: also record the input devices'
    /// state (windowed runs; a headless run has no devices but the timeline's).
    Recorder(std::int64_t hashEvery, bool devices) : hashEvery_(hashEvery), devices_(devices) {}

    /// Takes the store as the run begins (call before the start scene loads) and the devices' state,
    /// so only changes are written.
    void begin(engine::World& world);
    /// A timeline event, as it ran in frame `frame`.
    void timelineEvent(const TimelineEvent& e, std::int64_t frame);
    /// After frame `frame` (0-based) ran with time step dt seconds.
    void afterFrame(engine::World& world, std::int64_t frame, float dt);
    /// The recording as timeline JSON text.
    std::string text() const;
    /// Writes the recording to file; false with a message.
    bool write(const std::string& file, std::string& error) const;

private:
    // What the last frame saw of the inputs that hold a value (presses come from each frame's own
    // down and up).
    struct Devices {
        engine::Vec2 mouse;
        float padAxes[engine::input::kPadAxes] = {};
        bool paused = false;
        engine::Vec2 screen;
    };
    void add(std::int64_t frame, engine::Json event);
    void recordDevices(engine::World& world, std::int64_t frame);

    std::int64_t hashEvery_ = 1;
    bool devices_ = false;
    Devices last_;
    std::vector<engine::Json> events_;
    std::vector<float> frameTimes_;
    std::vector<std::uint64_t> hashes_;
    engine::Store::Map store_;
};

/// A replay starts from the store its recording began with, kept in memory: replaying never writes
/// over the player's progress. Nothing changes for a timeline without a recorded store.
void useRecordedStore(engine::World& world, const Timeline& timeline);

/// What --hash-every, --record and a replayed recording's hashes add to a run, frame by frame.
class RunTrace {
public:
    /// devices: record the input devices too (a windowed run).
    RunTrace(const Options& o, Timeline& timeline, bool devices);
    /// Before the start scene loads, once the timeline is read.
    void begin(engine::World& world);
    /// After frame `frame` (0-based) ran with time step dt seconds; false with a message when the run
    /// departs from the recording it replays.
    bool afterFrame(engine::World& world, std::int64_t frame, float dt, std::string& error);
    /// Writes the recording, if one is made; false with a message.
    bool finish(std::string& error);

private:
    std::string file_;
    Timeline& timeline_;
    std::int64_t printEvery_ = 0;
    std::optional<Recorder> recorder_;
    std::optional<HashWatch> hashes_;  // made at begin, once the timeline is read
};

}  // namespace bramko
