#pragma once
// The scripted input of a run: events at frames (or seconds) of the run.
//   {"events": [{"frame": 30, "button": "Jump", "down": true},
//               {"seconds": 1.5, "call": {"object": "Hero", "component": "Skarn", "op": "_Move", "args":
//               [1]}}],
//    "frameTimes": [0.0166, 0.0171, ...],
//    "hashes": {"every": 1, "values": ["9f0c26a1b5e3d477", ...]},
//    "store": {"level": {"int": 2}, "volume": {"float": 0.5}, "name": {"string": "x"}}}
// Event kinds: call, key, button, axis, mouse, touch, click, focus (true: the window has the focus
// again; false: lost) and screen ({"width": w, "height": h}: the screen's size in pixels from then on,
// as a resized window gives it). A recording (--record) adds "frameTimes", the time step of each frame in
// seconds, "hashes", the world state hash after every `every` frames, and "store", the persistent
// store as the run began, so a replay repeats the run and says where it first departs from it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Store.h"
#include "engine/core/World.h"

namespace bramko {

struct TimelineEvent {
    std::int64_t frame = 0;
    std::string kind;   // call, key, button, axis, mouse, touch, click, focus
    engine::Json data;  // the whole event
    std::string where;  // file:line:column, for messages
    engine::Arg arg;    // a call's argument, checked against the operation at load
};

class Timeline {
public:
    /// Checks a device event (key, button, axis, mouse, touch) without carrying it out; false with a
    /// message when the input module would refuse it.
    using DeviceCheck = std::function<bool(const TimelineEvent&, std::string& error)>;
    void setDeviceCheck(DeviceCheck check) { check_ = std::move(check); }
    /// Where device events (keys, buttons, axes, mouse, touches, clicks, screen sizes) go; false with
    /// a message when the sink refuses one.
    using DeviceSink = std::function<bool(const TimelineEvent&, std::string& error)>;
    void setDeviceSink(DeviceSink sink) { sink_ = std::move(sink); }
    /// Told of every event as it runs, with the frame it runs in (a recording copies them).
    using Observer = std::function<void(const TimelineEvent&, std::int64_t frame)>;
    void setObserver(Observer o) { observer_ = std::move(o); }

    /// Reads a timeline file and checks every event before the run starts: its keys, its device
    /// names (through the device check), and each call's component type, operation and argument
    /// against the registry. The objects named are not looked for: they may appear later. False with
    /// every problem (file:line:column: message) in error.
    bool load(const std::string& file, double dt, const engine::Registry& registry, std::string& error);
    /// The same from text; file names it in messages.
    bool loadText(std::string_view text, const std::string& file, double dt, const engine::Registry& registry,
                  std::string& error);
    /// Runs the events of this frame. False with a message when an event cannot be carried out (an
    /// object or component that is not there when its frame comes).
    bool runFrame(engine::World& world, std::int64_t frame, std::string& error);
    std::size_t size() const { return events_.size(); }

    /// The recorded time step of each frame in seconds (empty when the file gives none).
    const std::vector<float>& frameTimes() const { return frameTimes_; }
    /// The time step of frame f: the recorded one, else fallback.
    double frameTime(std::int64_t f, double fallback) const {
        return f >= 0 && std::size_t(f) < frameTimes_.size() ? double(frameTimes_[std::size_t(f)]) : fallback;
    }
    /// Recorded world state hashes, one after every hashEvery() frames (empty when none).
    const std::vector<std::uint64_t>& hashes() const { return hashes_; }
    std::int64_t hashEvery() const { return hashEvery_; }
    /// The persistent store as a recording began (its "store"), or null when the file gives none.
    const engine::Store::Map* startStore() const { return startStore_ ? &*startStore_ : nullptr; }

private:
    bool runCall(engine::World& world, const TimelineEvent& e, std::string& error);
    std::vector<TimelineEvent> events_;
    std::vector<float> frameTimes_;
    std::vector<std::uint64_t> hashes_;
    std::int64_t hashEvery_ = 1;
    std::optional<engine::Store::Map> startStore_;
    std::size_t next_ = 0;
    DeviceCheck check_;
    DeviceSink sink_;
    Observer observer_;
    bool warnedNoSink_ = false;
};

}  // namespace bramko
