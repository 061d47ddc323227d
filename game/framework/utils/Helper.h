#pragma once
// Operations for buttons in a scene: quit, open a web address, open an app's store page, play an
// effect through the sound manager.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace OrvexEngine {

class Helper : public engine::Behaviour {
public:
    static constexpr const char* kMarketUrl = "market://details?id={0}";

    void Quit();
    /// Through the platform's opener, which refuses anything but https:// and market:// addresses.
    void OpenUrl(const std::string& url);
    void OpenAndroidMarketUrl(const std::string& packageName);
    void PlaySound(const std::shared_ptr<engine::audio::AudioClip>& clip);
    /// The same for a clip named by its path (as a button's call in data names it).
    void PlaySoundAt(const std::string& clipPath);

    static void registerType(engine::Registry& r);
};

}  // namespace OrvexEngine
