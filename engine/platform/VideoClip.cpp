#include "engine/platform/VideoClip.h"

#include <algorithm>
#include <cmath>

namespace engine::platform {

const std::string& VideoClip::spriteAt(double t) const {
    static const std::string none;
    const std::string* found = &none;
    for (auto& f : frames) {
        if (f.time > t) break;
        found = &f.sprite;
    }
    return *found;
}

std::shared_ptr<VideoClip> VideoClip::parse(const Json& j, const std::string& file, std::string& error) {
    error.clear();
    auto fail = [&](const std::string& what) {
        if (!error.empty()) error += "\n";
        error += file + ": " + what;
    };
    if (!j.is_object()) {
        fail("a video is an object with \"length\", \"frames\" and \"sound\"");
        return nullptr;
    }
    auto v = std::make_shared<VideoClip>();
    for (auto& [k, x] : j.items())
        if (k != "length" && k != "frames" && k != "sound")
            fail("unknown entry '" + k + "' (known: length, frames, sound)");
    if (!j.contains("length") || !j["length"].is_number() || !std::isfinite(j["length"].get<double>()) ||
        j["length"].get<double>() < 0)
        fail("\"length\" is the video's length in seconds (a number from 0)");
    else
        v->length = j["length"].get<double>();
    if (j.contains("sound")) {
        if (!j["sound"].is_string())
            fail("\"sound\" is the path of a sound");
        else
            v->soundPath = j["sound"].get<std::string>();
    }
    if (j.contains("frames")) {
        const Json& fr = j["frames"];
        if (!fr.is_array())
            fail("\"frames\" is a list of {\"time\", \"sprite\"}");
        else
            for (std::size_t i = 0; i < fr.size(); ++i) {
                const Json& f = fr[i];
                std::string at = "frames[" + std::to_string(i) + "]: ";
                if (!f.is_object() || !f.contains("time") || !f["time"].is_number() ||
                    !std::isfinite(f["time"].get<double>()) || f["time"].get<double>() < 0 ||
                    !f.contains("sprite") || !f["sprite"].is_string()) {
                    fail(at + "a frame needs \"time\" (seconds from 0) and \"sprite\" (a sprite path)");
                    continue;
                }
                v->frames.push_back({f["time"].get<double>(), f["sprite"].get<std::string>()});
            }
    }
    if (!error.empty()) return nullptr;
    std::stable_sort(v->frames.begin(), v->frames.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return v;
}

}  // namespace engine::platform
