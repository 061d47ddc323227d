#pragma once
// The platform module: screen, quality, cursor, quitting, links (Platform.h) and the video player.
//   Videos: content/resources/<name>.video.json (VideoClip.h).

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine::platform {

void registerTypes(Registry& r);
/// Adds the Platform subsystem (reading the project's "screen" and "quality" sections) and the video
/// loader. Install after the audio module: a video's sound is loaded as a sound clip.
void install(World& w, bool headless);

}  // namespace engine::platform
