/*
 * Passes button actions on to the platform, the asset loader and the sound manager. The platform
 * is looked up on each call and may be absent: Quit then falls back to the world, and OpenUrl does
 * nothing.
 */
#include "game/framework/utils/Helper.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/framework/audio/SoundManager.h"
#include "game/framework/core/Debugger.h"

namespace OrvexEngine {

void Helper::Quit() {
    if (auto* p = engine::platform::Platform::of(world()))
        p->quit();
    else
        world().quit();
}

void Helper::OpenUrl(const std::string& url) {
    if (auto* p = engine::platform::Platform::of(world())) p->openUrl(url);
}

void Helper::OpenAndroidMarketUrl(const std::string& packageName) {
    OpenUrl(Debugger::Format(kMarketUrl, packageName));
}

void Helper::PlaySound(const std::shared_ptr<engine::audio::AudioClip>& clip) {
    SoundManager::PlayEffect(clip);
}

void Helper::PlaySoundAt(const std::string& clipPath) {
    std::string error;
    auto clip = world().assets().load<engine::audio::AudioClip>(clipPath, error);
    // A clip that fails to load is logged with the object's name, and no sound is requested.
    if (!clip) {
        engine::log::error("{}: Helper.PlaySound: {}", gameObject().name, error);
        return;
    }
    PlaySound(clip);
}

void Helper::registerType(engine::Registry& r) {
    // Data calls "PlaySound" with a path, so that name is bound to PlaySoundAt, not to the method
    // taking a clip.
    r.add<Helper>("Helper", "framework")
        .op("Quit", &Helper::Quit)
        .op("OpenUrl", &Helper::OpenUrl)
        .op("OpenAndroidMarketUrl", &Helper::OpenAndroidMarketUrl)
        .op("PlaySound", &Helper::PlaySoundAt);
}

}  // namespace OrvexEngine
