#pragma once
// Mixer assets: a tree of named groups, each with a volume, that sources send their output to.
//   content/resources/<name>.mixer.json:
//   {"groups": [{"name": "Master", "volume": 1},
//               {"name": "Music", "parent": "Master", "volume": 0.8}]}

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Registry.h"
#include "engine/data/Json.h"

namespace engine::audio {

class AudioMixer;

/// One group of a mixer. A source routed to it is scaled by its volume and every parent's.
/// Also an asset kind of its own, so data can name a group as "<mixer>:<group path>".
class AudioMixerGroup : public Asset {
public:
    std::string name;
    /// Linear gain, 0..1 (larger values amplify).
    float volume = 1;
    std::shared_ptr<AudioMixerGroup> parent;

    /// "Master/Music": the names from the top group down.
    std::string groupPath() const;
    /// This group's volume times every parent's.
    float effectiveVolume() const;
};

class AudioMixer : public Asset {
public:
    /// Groups in file order; parents come before their children.
    std::vector<std::shared_ptr<AudioMixerGroup>> groups;

    /// The group with this name or slash path ("Master", "Master/Music"); null when there is none.
    std::shared_ptr<AudioMixerGroup> findGroup(std::string_view nameOrPath) const;
    /// Every group whose path contains text, in file order.
    std::vector<std::shared_ptr<AudioMixerGroup>> findMatchingGroups(std::string_view text) const;

    /// Builds a mixer from its file's tree; null with every problem in error, each at its line and column.
    static std::shared_ptr<AudioMixer> parse(const data::JsonNode& j, std::string& error);
};

}  // namespace engine::audio
