#pragma once
// The program's command line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bramko {

struct Options {
    enum class Mode { Play, Headless, Validate, Help };
    Mode mode = Mode::Play;
    std::string scene;  // empty: the startup scene
    std::optional<std::int64_t> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;
    std::uint64_t seed = 12345;
    std::string input;  // input timeline file
    std::string dump;   // world dump file
    std::string prefs;  // store folder; empty: the player's data folder
    std::string screenshot;
    std::string content;  // content folder; empty: the built-in default
    bool fullscreen = false;
    bool reset = false;  // clear the store before the first scene
    bool watch = false;  // reload the running scene when a content file is saved
    std::string record;  // recording file: what the player did, as an input timeline
    /// Frames between world state hash lines on standard output (and in a recording); 0: none.
    std::int64_t hashEvery = 0;
};

/// Parses argv; on a bad command line returns nullopt and sets error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
const char* usageText();

}  // namespace bramko
