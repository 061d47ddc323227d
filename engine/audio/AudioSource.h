#pragma once
// A behaviour that plays clips: one main sound (play, stop, pause, resume, loop) and any number of
// one-shots laid over it.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine::audio {

class AudioSystem;

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    /// Linear gain 0..1.
    float volume = 1;
    /// Playback speed: 1 normal, 2 an octave up and twice as fast; 0..8.
    float pitch = 1;
    bool loop = false;
    /// Starts the clip whenever the source is enabled on an active object.
    bool playOnEnable = true;
    /// Silences the source; it keeps playing (and its time runs) without being heard.
    bool mute = false;
    /// Null: straight to the output.
    std::shared_ptr<AudioMixerGroup> outputGroup;

    /// Starts clip from the beginning (a sound already playing is faded out).
    void play();
    /// Stops the main sound and every one-shot.
    void stop();
    /// Holds the main sound and the one-shots where they are.
    void pause();
    /// Continues after pause.
    void resume();
    /// Plays c once over whatever is playing, at volume × volumeScale. A null clip does nothing.
    void playOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale = 1);
    /// The main sound or a one-shot is playing (not paused).
    bool isPlaying() const;
    bool isPaused() const;
    /// Seconds into the main sound; 0 when none plays.
    float time() const;
    /// Seeks the main sound (clamped to the clip's length).
    void setTime(float seconds);

    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* system() const;
    bool removeWhenDone_ = false;  // the temporary object of play-at-a-point
};

void registerAudioSource(Registry& r);

}  // namespace engine::audio
