#pragma once
// --watch: a level drawn in Tiled and played side by side. When a file of the content folder is saved
// (a map, tileset, scene, prefab, sprite sheet or picture, controller), the running scene is loaded
// again in place, with the hero where he was. A save that does not load leaves the running scene as it
// was and shows why: on screen in the window, in the log always.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/World.h"

namespace bramko {

class SceneWatcher {
public:
    /// checkEvery: real seconds between looks at the files (0: every call).
    SceneWatcher(engine::World& world, std::filesystem::path content, bool onScreen,
                 double checkEvery = 0.25);

    /// Looks at the files (when checkEvery has passed) and reloads the scene when one changed. Call
    /// between frames. True when a reload was tried.
    bool poll();
    /// Why the last reload failed; empty after a good one.
    const std::string& lastError() const { return error_; }
    /// Reloads that loaded, and that failed.
    int reloads() const { return reloads_; }
    int failures() const { return failures_; }

private:
    using Stamp = std::pair<std::filesystem::file_time_type, std::uintmax_t>;
    std::map<std::filesystem::path, Stamp> snapshot() const;
    void reload();
    void show(const std::string& message);

    engine::World& world_;
    std::filesystem::path content_;
    bool onScreen_;
    std::chrono::duration<double> checkEvery_;
    std::chrono::steady_clock::time_point lastCheck_{};
    std::map<std::filesystem::path, Stamp> files_;
    std::string error_;
    int reloads_ = 0, failures_ = 0;
    engine::GameObject* banner_ = nullptr;
};

}  // namespace bramko
