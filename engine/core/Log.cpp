/*
 * Prints log lines to stderr and hands each one to the registered sinks, all through one shared
 * State. Capture is a sink that collects the lines as text for as long as it lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace engine::log {
namespace {

struct State {
    std::mutex mutex;
    Level level = Level::Info;
    bool toStderr = true;
    int nextId = 1;
    std::vector<std::pair<int, Sink>> sinks;
    // The variable is read once, when the state is first used. If it is unset or holds another
    // word, the level stays Info.
    State() {
        if (const char* env = std::getenv("BRAMKO_LOG")) {
            if (!std::strcmp(env, "debug"))
                level = Level::Debug;
            else if (!std::strcmp(env, "warning"))
                level = Level::Warning;
            else if (!std::strcmp(env, "error"))
                level = Level::Error;
            else if (!std::strcmp(env, "off"))
                level = Level::Off;
        }
    }
};

State& state() {
    static State s;
    return s;
}

const char* prefix(Level l) {
    switch (l) {
        case Level::Debug: return "debug: ";
        case Level::Info: return "";
        case Level::Warning: return "warning: ";
        case Level::Error: return "error: ";
        default: return "";
    }
}

}  // namespace

void setLevel(Level l) { state().level = l; }
// Sinks see every line, so formatting is skipped only when nobody would read it.
Level level() {
    State& s = state();
    return s.sinks.empty() ? s.level : Level::Debug;
}
void setStderr(bool on) { state().toStderr = on; }

void write(Level l, std::string_view message) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The level filters stderr only; sinks get the line regardless. The explicit length is needed
    // because a string_view need not end in a null.
    if (s.toStderr && l >= s.level)
        std::fprintf(stderr, "%s%.*s\n", prefix(l), int(message.size()), message.data());
    // Sinks run with the mutex held, so a sink must not log or add or remove sinks itself.
    for (auto& [id, sink] : s.sinks) sink(l, message);
}

int addSink(Sink sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Ids count up and are not reused, so an old id cannot remove a newer sink.
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void removeSink(int id) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](auto& p) { return p.first == id; });
}

Capture::Capture() {
    // The sink holds this object's address, so the destructor has to remove it before text_ goes
    // away.
    id_ = addSink([this](Level l, std::string_view m) {
        text_ += prefix(l);
        text_.append(m);
        text_ += '\n';
    });
}

Capture::~Capture() { removeSink(id_); }

int Capture::count(std::string_view s) const {
    int n = 0;
    // Matches do not overlap: "aa" is found once in "aaa" and twice in "aaaa".
    for (size_t pos = text_.find(s); pos != std::string::npos; pos = text_.find(s, pos + s.size())) ++n;
    return n;
}

}  // namespace engine::log
