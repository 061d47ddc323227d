/*
 * Looks the key up again at each Play, so the clip follows the store's present answer; an empty
 * key or a failed lookup logs an error and plays nothing.
 */
#include "game/framework/localization/LocalizedAudio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "game/framework/core/Debugger.h"
#include "game/framework/localization/QuelmLocalization.h"

namespace OrvexEngine::Localization {

void LocalizedAudio::Play() {
    if (key.empty()) {
        Debugger::LogError("This audio key is null", &gameObject());
        return;
    }
    // Stored before the test, so a failed lookup also drops the clip an earlier Play had found.
    clip = QuelmLocalization::GetAudio(key);
    if (!clip) {
        Debugger::LogError("There is not localized audio with the  key" + key, &gameObject());
        return;
    }
    engine::World& w = world();
    if (auto* audio = w.subsystem<engine::audio::AudioSystem>()) audio->playAt(w, clip, {0, 0, 0});
}

void LocalizedAudio::registerType(engine::Registry& r) {
    r.add<LocalizedAudio>("LocalizedAudio", "framework")
        .field("key", &LocalizedAudio::key)
        .field("clip", &LocalizedAudio::clip)
        .op("Play", &LocalizedAudio::Play);
}

}  // namespace OrvexEngine::Localization
