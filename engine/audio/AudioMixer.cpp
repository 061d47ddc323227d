/*
 * Builds a tree of volume groups from JSON and finds groups by name or path. AudioMixer::parse
 * looks for each parent only among the groups already accepted, so parents precede their children
 * and no parse can create a cycle, which the walks up the parent chain need in order to end.
 * Problems are collected instead of stopping at the first, and a single error makes the whole
 * result null.
 */
#include "engine/audio/AudioMixer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/data/Diagnostics.h"

namespace engine::audio {

std::string AudioMixerGroup::groupPath() const {
    std::string p = name;
    for (auto g = parent; g; g = g->parent) p = g->name + "/" + p;
    return p;
}

// Multiplied afresh on each call, so a change to a parent's volume shows at the next one. A group
// at 0.8 under a parent at 0.5 gives 0.4.
float AudioMixerGroup::effectiveVolume() const {
    float v = volume;
    for (auto g = parent; g; g = g->parent) v *= g->volume;
    return v;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::findGroup(std::string_view nameOrPath) const {
    // A slash asks for the full path from the top group. A bare name matches at any depth, and the
    // first in file order wins: with A/Music and B/Music, "Music" finds A/Music.
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (auto& g : groups)
        if (isPath ? g->groupPath() == nameOrPath : g->name == nameOrPath) return g;
    return nullptr;
}

// The text may match a parent's part of the path, so "Master" also returns the groups beneath
// Master. Empty text returns every group.
std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::findMatchingGroups(std::string_view text) const {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    for (auto& g : groups)
        if (g->groupPath().find(text) != std::string::npos) out.push_back(g);
    return out;
}

std::shared_ptr<AudioMixer> AudioMixer::parse(const data::JsonNode& j, std::string& error) {
    static const std::vector<std::string> keys = {"name", "volume", "parent"};
    data::Diagnostics diag;
    const data::JsonNode* list = j.isObject() ? j.find("groups") : nullptr;
    auto mixer = std::make_shared<AudioMixer>();
    if (!list || !list->isArray()) {
        diag.error(list ? *list : j, "a mixer is an object with a list \"groups\"");
    } else {
        for (const data::JsonNode& k : j)
            if (k.key() != "groups") diag.errorAtKey(k, "mixers have no key '" + k.key() + "'");
        // A group with an error in its name, volume or parent is left out, so later groups that
        // name it as parent are reported too.
        for (const data::JsonNode& g : *list) {
            if (!g.isObject()) {
                diag.error(g, fmt::format("a group is an object with a \"name\", found {}", g.describe()));
                continue;
            }
            for (const data::JsonNode& k : g)
                if (std::find(keys.begin(), keys.end(), k.key()) == keys.end())
                    diag.errorAtKey(k,
                                    "groups have no key '" + k.key() + "'" + data::didYouMean(k.key(), keys));
            auto group = std::make_shared<AudioMixerGroup>();
            const data::JsonNode* name = g.find("name");
            if (!name || !data::readString(*name, group->name, diag, "name") || group->name.empty()) {
                // readString reports a name of the wrong type through diag, so only a missing or
                // empty one needs a message here.
                if (!name || name->isString())
                    diag.error(name ? *name : g, "a group needs a \"name\" (a non-empty string)");
                continue;
            }
            // Both characters are separators: '/' between the groups of a path, ':' between mixer
            // and group in an asset path.
            if (group->name.find('/') != std::string::npos || group->name.find(':') != std::string::npos) {
                diag.error(*name,
                           "group name '" + data::printable(group->name) + "' may not contain '/' or ':'");
                continue;
            }
            if (const data::JsonNode* v = g.find("volume")) {
                if (!data::readFloat(*v, group->volume, diag, "volume")) continue;
                if (group->volume < 0) {
                    diag.error(*v, "\"volume\" is a number from 0");
                    continue;
                }
            }
            if (const data::JsonNode* p = g.find("parent")) {
                std::string parent;
                if (!data::readString(*p, parent, diag, "parent")) continue;
                group->parent = mixer->findGroup(parent);
                if (!group->parent) {
                    diag.error(*p, "no earlier group '" + data::printable(parent) + "' to be the parent");
                    continue;
                }
            }
            // Must come after the parent is set, because groupPath depends on it. The same name
            // may be used under two different parents.
            if (mixer->findGroup(group->groupPath())) {
                diag.error(*name, "group '" + group->groupPath() + "' appears twice");
                continue;
            }
            mixer->groups.push_back(std::move(group));
        }
    }
    if (diag.hasErrors()) {
        error = diag.format();
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return nullptr;
    }
    return mixer;
}

}  // namespace engine::audio
