#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine::audio {

std::string AudioMixerGroup::groupPath() const {
    std::string p = name;
    for (auto g = parent; g; g = g->parent) p = g->name + "/" + p;
    return p;
}

float AudioMixerGroup::effectiveVolume() const {
    float v = volume;
    for (auto g = parent; g; g = g->parent) v *= g->volume;
    return v;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::findGroup(std::string_view nameOrPath) const {
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (auto& g : groups)
        if (isPath ? g->groupPath() == nameOrPath : g->name == nameOrPath) return g;
    return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::findMatchingGroups(std::string_view text) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (auto& g : groups)
        if (g->groupPath().find(text) != std::string::npos) out.push_back(g);
    return out;
}

std::shared_ptr<AudioMixer> AudioMixer::parse(const Json& j, const std::string& file, std::string& error) {
    auto fail = [&](const std::string& where, const std::string& what) {
        if (!error.empty()) error += "\n";
        error += file + ": " + where + what;
    };
    error.clear();
    if (!j.is_object() || !j.contains("groups") || !j["groups"].is_array()) {
        fail("", "a mixer is an object with a list \"groups\"");
        return nullptr;
    }
    auto mixer = std::make_shared<AudioMixer>();
    const Json& list = j["groups"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& g = list[i];
        std::string where = "groups[" + std::to_string(i) + "]: ";
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string() ||
            g["name"].get<std::string>().empty()) {
            fail(where, "a group needs a \"name\" (a non-empty string)");
            continue;
        }
        auto group = std::make_shared<AudioMixerGroup>();
        group->name = g["name"].get<std::string>();
        if (group->name.find('/') != std::string::npos || group->name.find(':') != std::string::npos) {
            fail(where, "group name '" + group->name + "' may not contain '/' or ':'");
            continue;
        }
        if (g.contains("volume")) {
            if (!g["volume"].is_number() || !std::isfinite(g["volume"].get<double>()) ||
                g["volume"].get<double>() < 0) {
                fail(where, "\"volume\" is a number from 0");
                continue;
            }
            group->volume = g["volume"].get<float>();
        }
        if (g.contains("parent")) {
            if (!g["parent"].is_string()) {
                fail(where, "\"parent\" names an earlier group");
                continue;
            }
            group->parent = mixer->findGroup(g["parent"].get<std::string>());
            if (!group->parent) {
                fail(where, "no earlier group '" + g["parent"].get<std::string>() + "' to be the parent");
                continue;
            }
        }
        if (mixer->findGroup(group->groupPath())) {
            fail(where, "group '" + group->groupPath() + "' appears twice");
            continue;
        }
        mixer->groups.push_back(std::move(group));
    }
    if (!error.empty()) return nullptr;
    return mixer;
}

}  // namespace engine::audio
