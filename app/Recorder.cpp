/*
 * Turns a run into timeline JSON that Timeline::loadText reads back, and carries the hash checks
 * beside it. RunTrace is the outer layer: its constructor hooks a Recorder to the timeline's
 * observer, begin takes the starting state, afterFrame passes the frame on, and finish writes the
 * file. Recorder gathers events, frame times and hashes in memory and makes text only at the end.
 * useRecordedStore gives a replay the store its recording began with.
 */
#include "app/Recorder.h"

#include "app/OutputFile.h"
#include "app/StateHash.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace bramko {

using engine::Json;
using engine::input::Input;

namespace {

// Presses of one frame as events: a press and a release in the same frame keep their order.
template <class Make>
void presses(bool down, bool up, bool held, Make make) {
    // `held` is the state at the end of the frame, so it tells the order. A tap ends with held
    // false and gives down, up; a held key let go and pressed again ends with held true and gives
    // up, down.
    if (down && up) {
        make(!held);
        make(held);
    } else if (down || up) {
        make(down);
    }
}

}  // namespace

// Sets what the first frame is compared with, so a mouse already at (300, 200) gives no event
// until it moves. The store is copied, so what the run saves later does not change the recorded
// start.
void Recorder::begin(engine::World& world) {
    store_ = world.store().entries();
    last_.paused = world.applicationPaused();
    if (auto* rs = world.subsystem<engine::render::RenderSystem>()) last_.screen = rs->screenSize();
    if (Input* in = Input::of(world)) {
        last_.mouse = in->mousePosition();
        for (int a = 0; a < engine::input::kPadAxes; ++a)
            last_.padAxes[a] = in->gamepadAxis(engine::input::padAxisName(a));
    }
}

void Recorder::add(std::int64_t frame, Json event) {
    event["frame"] = frame;
    events_.push_back(std::move(event));
}

void Recorder::timelineEvent(const TimelineEvent& e, std::int64_t frame) {
    Json copy = e.data;
    // add sets the frame, and loadText refuses an event with both "frame" and "seconds", so the
    // time in seconds has to go.
    copy.erase("seconds");
    add(frame, std::move(copy));
}

void Recorder::recordDevices(engine::World& world, std::int64_t frame) {
    namespace in_ = engine::input;
    if (world.applicationPaused() != last_.paused) {
        last_.paused = world.applicationPaused();
        add(frame, Json{{"focus", !last_.paused}});
    }
    if (auto* rs = world.subsystem<engine::render::RenderSystem>(); rs && rs->screenSize() != last_.screen) {
        last_.screen = rs->screenSize();
        add(frame, Json{{"screen", {{"width", int(last_.screen.x)}, {"height", int(last_.screen.y)}}}});
    }
    Input* in = Input::of(world);
    if (!in) return;
    if (in->mousePosition() != last_.mouse) {
        last_.mouse = in->mousePosition();
        add(frame, Json{{"mouse", {{"x", last_.mouse.x}, {"y", last_.mouse.y}}}});
    }
    for (int b = 0; b < in_::kMouseButtons; ++b)
        presses(in->mouseButtonDown(b), in->mouseButtonUp(b), in->mouseButton(b), [&](bool d) {
            add(frame, Json{{"mouse", {{"button", b}, {"down", d}}}});
        });
    if (in->mouseScroll().y != 0) add(frame, Json{{"mouse", {{"scroll", in->mouseScroll().y}}}});
    for (int k = 0; k < in_::keyCount(); ++k) {
        const std::string& name = in_::keyName(k);
        presses(in->keyDown(name), in->keyUp(name), in->key(name), [&](bool d) {
            add(frame, Json{{"key", name}, {"down", d}});
        });
    }
    for (int b = 0; b < in_::kPadButtons; ++b)
        presses(in->gamepadButtonDown(b), in->gamepadButtonUp(b), in->gamepadButton(b), [&](bool d) {
            add(frame, Json{{"button", in_::padButtonName(b)}, {"down", d}});
        });
    for (int a = 0; a < in_::kPadAxes; ++a) {
        float v = in->gamepadAxis(in_::padAxisName(a));
        if (v == last_.padAxes[a]) continue;
        last_.padAxes[a] = v;
        add(frame, Json{{"axis", in_::padAxisName(a)}, {"value", v}});
    }
    for (const in_::Touch& t : in->touches()) {
        if (t.phase == in_::TouchPhase::Stationary) continue;
        add(frame, Json{{"touch",
                         {{"id", t.id},
                          {"phase", in_::touchPhaseName(t.phase)},
                          {"x", t.position.x},
                          {"y", t.position.y}}}});
    }
}

void Recorder::afterFrame(engine::World& world, std::int64_t frame, float dt) {
    if (devices_) recordDevices(world, frame);
    frameTimes_.push_back(dt);
    // `frame` counts from 0, so frame + 1 is the number of frames run: with hashEvery_ 10 the
    // first hashes follow frames 9 and 19, where HashWatch::afterFrame compares them. hashEvery_
    // must not be 0, which RunTrace sees to.
    if ((frame + 1) % hashEvery_ == 0) hashes_.push_back(stateHash(world));
}

// Joins the four top-level keys that loadText accepts. The outer object is put together by hand
// for its line breaks, while dump escapes and formats the values inside.
std::string Recorder::text() const {
    // One event per line, so a recording reads (and diffs) well.
    std::string out = "{\"events\": [";
    for (std::size_t i = 0; i < events_.size(); ++i) out += (i ? ",\n  " : "\n  ") + events_[i].dump();
    out += "\n],\n\"frameTimes\": " + Json(frameTimes_).dump() + ",\n";
    Json values = Json::array();
    for (std::uint64_t h : hashes_) values.push_back(hashText(h));
    out += "\"hashes\": " + Json{{"every", hashEvery_}, {"values", values}}.dump() + ",\n";
    Json store = Json::object();
    // Entries by name rather than structured bindings: clang 14 (the fuzz build) cannot capture those.
    for (const auto& entry : store_) {
        const std::string& key = entry.first;
        // The value is written under the name of its type, as readStore expects: a float 0.5
        // becomes {"float": 0.5}.
        std::visit(
            [&store, &key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                const char* kind = std::is_same_v<V, std::string> ? "string"
                                   : std::is_same_v<V, float>     ? "float"
                                                                  : "int";
                store[key] = Json{{kind, v}};
            },
            entry.second);
    }
    out += "\"store\": " + store.dump() + "}\n";
    return out;
}

bool Recorder::write(const std::string& file, std::string& error) const {
    if (writeOutputFile(file, text(), error)) return true;
    error = "cannot write the recording: " + error;
    return false;
}

// Without a file to record to, no Recorder is made and the timeline gets no observer. The observer
// holds `this`, so the trace must stay in place while the timeline runs. With a hashEvery option
// of 0 the recording still gets a hash after each frame, though none is printed.
RunTrace::RunTrace(const Options& o, Timeline& timeline, bool devices)
    : file_(o.record), timeline_(timeline), printEvery_(o.hashEvery) {
    if (file_.empty()) return;
    recorder_.emplace(o.hashEvery > 0 ? o.hashEvery : 1, devices);
    timeline.setObserver(
        [this](const TimelineEvent& e, std::int64_t frame) { recorder_->timelineEvent(e, frame); });
}

// HashWatch keeps its own list of the recorded hashes, so a timeline loaded after this call would
// not be compared.
void RunTrace::begin(engine::World& world) {
    hashes_.emplace(printEvery_, timeline_.hashes(), timeline_.hashEvery());
    if (recorder_) recorder_->begin(world);
}

// The recorder goes first, so the frame where a replay departs is still in the new recording.
bool RunTrace::afterFrame(engine::World& world, std::int64_t frame, float dt, std::string& error) {
    if (recorder_) recorder_->afterFrame(world, frame, dt);
    return !hashes_ || hashes_->afterFrame(world, frame + 1, error);
}

bool RunTrace::finish(std::string& error) { return !recorder_ || recorder_->write(file_, error); }

// Builds a fresh store and swaps it in whole, so keys missing from the recording are missing in
// the replay too, rather than kept from the world's present store.
void useRecordedStore(engine::World& world, const Timeline& timeline) {
    const engine::Store::Map* start = timeline.startStore();
    if (!start) return;
    auto store = std::make_unique<engine::Store>();
    for (const auto& entry : *start) {
        const std::string& key = entry.first;
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>)
                    store->setString(key, v);
                else if constexpr (std::is_same_v<V, float>)
                    store->setFloat(key, v);
                else
                    store->setInt(key, v);
            },
            entry.second);
    }
    world.setStore(std::move(store));
}

}  // namespace bramko
