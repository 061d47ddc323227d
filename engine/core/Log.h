#pragma once
// The engine's leveled log. Everything the engine, the framework and the game report goes here.
// Output goes to stderr by default; tests and tools can add a sink to capture lines.

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

/// Lines below this level are dropped (default Info; BRAMKO_LOG=debug|info|warning|error|off).
void setLevel(Level level);
Level level();

/// Writes one line. Thread-safe; never throws.
void write(Level level, std::string_view message);

using Sink = std::function<void(Level, std::string_view)>;
/// Adds a sink that sees every line at or above the current level; returns an id for removeSink.
int addSink(Sink sink);
void removeSink(int id);
/// Stops or resumes writing to stderr (sinks still see every line).
void setStderr(bool on);

template <typename... Args>
void debug(fmt::format_string<Args...> f, Args&&... args) {
    if (level() <= Level::Debug) write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
    if (level() <= Level::Info) write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void warn(fmt::format_string<Args...> f, Args&&... args) {
    if (level() <= Level::Warning) write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
    if (level() <= Level::Error) write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

/// Collects every line written while it lives; for tests.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    const std::string& text() const { return text_; }
    bool contains(std::string_view s) const { return text_.find(s) != std::string::npos; }
    int count(std::string_view s) const;
    void clear() { text_.clear(); }

private:
    int id_;
    std::string text_;
};

}  // namespace engine::log
