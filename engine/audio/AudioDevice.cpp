#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

void AudioDevice::callback(void* self, unsigned char* stream, int len) {
    auto* d = static_cast<AudioDevice*>(self);
    d->mixer_.render(reinterpret_cast<float*>(stream), len / int(sizeof(float) * 2));
}

std::unique_ptr<AudioDevice> AudioDevice::open(std::string& error) {
    std::unique_ptr<AudioDevice> d(new AudioDevice());
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return nullptr;
        }
        d->ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 11 ms: short enough for effects, long enough not to starve
    want.callback = &AudioDevice::callback;
    want.userdata = d.get();
    // No allowed changes: SDL converts to whatever the hardware wants, so the mixer always sees its own
    // format.
    d->id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (d->id_ == 0) {
        error = SDL_GetError();
        return nullptr;  // the destructor quits the subsystem it started
    }
    const char* n = SDL_GetAudioDeviceName(0, 0);
    d->name_ = n ? n : "default output";
    SDL_PauseAudioDevice(d->id_, 0);
    return d;
}

AudioDevice::~AudioDevice() {
    if (id_) SDL_CloseAudioDevice(id_);  // waits for a running callback to return
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine::audio
