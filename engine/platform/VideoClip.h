#pragma once
// A video is data: its length, still frames shown from given times, and its sound.
//   content/resources/<name>.video.json:
//   {"length": 12.5, "sound": "audio/music_menu",
//    "frames": [{"time": 0, "sprite": "sprites/intro/sky"}, {"time": 4, "sprite": "sprites/intro/city"}]}

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Registry.h"
#include "engine/data/Json.h"

namespace engine::platform {

struct VideoFrame {
    double time = 0;     ///< seconds from the start
    std::string sprite;  ///< sprite path, as a sprite field would name it
};

class VideoClip : public Asset {
public:
    /// Seconds.
    double length = 0;
    /// Sorted by time.
    std::vector<VideoFrame> frames;
    std::string soundPath;
    /// Loaded with the clip when soundPath is set (a missing sound plays as silence).
    std::shared_ptr<audio::AudioClip> sound;

    /// The sprite showing at t seconds; empty before the first frame.
    const std::string& spriteAt(double t) const;

    /// Reads the file's tree; null with every problem in error, each at its file, line and column.
    static std::shared_ptr<VideoClip> parse(const data::JsonNode& j, std::string& error);
};

}  // namespace engine::platform
