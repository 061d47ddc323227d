#pragma once
// The scripted input of a headless run: events at frames (or seconds) of the run.
//   {"events": [{"frame": 30, "button": "Jump", "down": true},
//               {"seconds": 1.5, "call": {"object": "Hero", "component": "Skarn", "op": "_Move", "args":
//               [1]}}]}

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace bramko {

struct TimelineEvent {
    std::int64_t frame = 0;
    std::string kind;   // call, key, button, axis, mouse, touch, click
    engine::Json data;  // the whole event
    std::string where;  // file:line:column, for messages
};

class Timeline {
public:
    /// Reads a timeline file; false with every problem in error.
    bool load(const std::string& file, double dt, std::string& error);
    /// Runs the events of this frame. Device events go to the input sink; false with a message when an
    /// event cannot be carried out (an object, component or operation that is not there).
    bool runFrame(engine::World& world, std::int64_t frame, std::string& error);
    /// Where device events (keys, buttons, axes, mouse, touches, clicks) go; false with a message
    /// when the sink refuses one.
    using DeviceSink = std::function<bool(const TimelineEvent&, std::string& error)>;
    void setDeviceSink(DeviceSink sink) { sink_ = std::move(sink); }
    std::size_t size() const { return events_.size(); }

private:
    bool runCall(engine::World& world, const TimelineEvent& e, std::string& error);
    std::vector<TimelineEvent> events_;
    std::size_t next_ = 0;
    DeviceSink sink_;
    bool warnedNoSink_ = false;
};

}  // namespace bramko
