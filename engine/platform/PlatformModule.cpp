/*
 * Connects the platform part to the engine: install adds the Platform subsystem to a world and
 * registers the loader that turns a .video.json content file into a VideoClip together with its
 * sound. A video that can't be read or parsed yields null, with the reason in error.
 */
#include "engine/platform/PlatformModule.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/data/ContentPath.h"
#include "engine/platform/Platform.h"
#include "engine/platform/VideoClip.h"
#include "engine/platform/VideoPlayer.h"

namespace engine::platform {

namespace {

std::shared_ptr<Asset> loadVideo(AssetStore& store, const std::string& path, std::string& error) {
    std::filesystem::path file;
    auto tree = data::readContentTree(store.contentRoot() / "resources", path, ".video.json", "video name",
                                      error, &file);
    if (!tree) return nullptr;
    auto clip = VideoClip::parse(*tree, error);
    if (!clip) return nullptr;
    if (!clip->soundPath.empty()) {
        std::string err;
        clip->sound = store.load<audio::AudioClip>(clip->soundPath, err);
        // A sound that fails to load costs only a warning: its message goes to the local err, and
        // the clip is still returned.
        if (!clip->sound)
            log::warn("{}: its sound '{}' is not played: {}", file.string(), clip->soundPath, err);
    }
    return clip;
}

}  // namespace

void registerTypes(Registry& r) { registerVideoPlayer(r); }

void install(World& w, bool headless) {
    w.addSubsystem(std::make_unique<Platform>(w, headless));
    w.assets().addLoader(typeid(VideoClip), "video", loadVideo);
}

}  // namespace engine::platform
