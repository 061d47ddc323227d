#pragma once
// The audio module: sound sources, the listener, clips and mixers.
//   Clips:  a path under content/, with or without ".wav" / ".ogg" ("audio/jump"), or a resource
//           name looked up in content/resources/ ("very well (bumaga-lifes)"), as a sound file or
//           as an alias <name>.sound.json: {"file": "audio/voice_very_well"}.
//   Mixers: content/resources/<name>.mixer.json. A group is named in data as "<mixer>:<group>".

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine::audio {

void registerTypes(Registry& r);
/// Adds the audio subsystem and the loaders. Headless: no device. Otherwise the default output device,
/// or (with one message saying why) no device when none opens.
void install(World& w, bool headless);

}  // namespace engine::audio
