#pragma once
// What the whole-scene benchmarks share: a temporary folder for generated content and prefs, JSON in
// and out of it, key presses through the scripted input, the enemies still alive, the median figure.

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace bench_support {

/// A fresh folder under the system's temporary one, removed with everything in it at the end; an empty
/// path when it could not be made.
class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bramko-bench-XXXXXX").string();
        if (mkdtemp(tmpl.data())) path_ = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline bool readJson(const std::filesystem::path& p, engine::Json& out, std::string& error) {
    std::ifstream in(p);
    out = engine::Json::parse(in, nullptr, false);
    if (in && !out.is_discarded()) return true;
    error = "cannot read " + p.string();
    return false;
}

inline bool writeJson(const std::filesystem::path& p, const engine::Json& j, std::string& error) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p);
    out << j.dump(1);
    if (out) return true;
    error = "cannot write " + p.string();
    return false;
}

/// Holds or lets go of a key from the next frame on, as the player's keyboard would; false (with a line
/// on stderr) when the input refuses it.
inline bool key(engine::World& w, const char* name, bool down) {
    auto* in = w.subsystem<engine::input::Input>();
    std::string error;
    if (in && in->feedScripted("key", engine::Json{{"key", name}, {"down", down}}, "", error)) return true;
    std::fprintf(stderr, "bench: cannot press %s: %s\n", name, error.c_str());
    return false;
}

/// Enemies still alive: active, tagged "Enemy", with hit points left in the first component that has
/// an "hp" field.
inline int liveEnemies(const engine::World& w) {
    int n = 0;
    for (engine::GameObject* o : w.findAllWithTag("Enemy")) {
        for (const auto& c : o->components()) {
            const engine::FieldInfo* hp = c->type() ? c->type()->field("hp") : nullptr;
            if (!hp) continue;
            engine::Json v = hp->write(*c);
            if (v.is_number() && v.get<double>() > 0) ++n;
            break;
        }
    }
    return n;
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace bench_support
