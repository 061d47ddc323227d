#pragma once
// The once-per-game audio service: one music channel playing a list of tracks (one track looped, or
// the whole list in turn), one effect channel for short sounds, and on/off switches and volumes for
// both, kept in the persistent store (reset at quit) and read at every use.
//
// A scene names its music with a SoundManager of its own (the "SoundManager" prefab). The one that
// serves survives scene loads; a later scene's manager hands its tracks and modes over to it, plays
// them if it is set to play on creation, and goes (one instance serves the whole game).

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/Task.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/framework/core/Singleton.h"

namespace OrvexEngine {

class SoundManager : public Singleton<SoundManager> {
public:
    using Clip = std::shared_ptr<engine::audio::AudioClip>;

    static constexpr const char* MusicOnPref = "___MUSIC_ON___";
    static constexpr const char* MusicVolumePref = "___MUSIC_VOLUME___";
    static constexpr const char* EffectOnPref = "___EFFECT_ON___";
    static constexpr const char* EffectVolumePref = "___EFFECT_VOLUME___";
    static constexpr const char* CurrentMusicPref = "___CURRENT_MUSIC___";
    /// Volume and switch values a fresh store (and every quit) leaves.
    static constexpr float kDefaultVolume = 0.5f;

    /// The track playing or last played.
    static inline int CurrentMusicIndex = 0;

    std::vector<Clip> musics;
    bool isPlayingOnAwake = false;
    /// True: loop the current track; false: play the list in turn.
    bool isLoop = true;

    /// 0..1, stored; the setter also sets the music channel when there is one.
    static float MusicVolume();
    static void MusicVolume(float value);
    static float EffectVolume();
    static void EffectVolume(float value);
    static bool IsPlayingMusic();
    static bool IsPlayingEffect();
    static int MusicCount();
    /// The music channel's clip while it plays, else null.
    static Clip CurrentMusic();
    /// A music channel that exists keeps the loop flag it was made with.
    static bool Loop();
    static void Loop(bool value);
    /// Loop mode: the stored track (0 when out of range), looped. List mode: a playlist sequence.
    static void PlayMusic();
    /// Stores index as the current track, then PlayMusic.
    static void PlayMusic(int index);
    static void AddMusic(Clip clip);
    static void StopMusic();
    static void PauseMusic();
    static void ResumeMusic();
    static void ShuffleMusics();
    /// One-shot on the effect channel at the effect volume, when effects are on.
    static void PlayEffect(const Clip& clip);
    /// At a point, at full volume, when effects are on.
    static void PlayEffect(const Clip& clip, engine::Vec3 position);
    /// Sets the controls from the stored switches and volumes, then makes them drive the manager.
    /// Any of them may be null.
    static void AddListeners(engine::ui::Toggle* musicToggle, engine::ui::Slider* musicSlider,
                             engine::ui::Toggle* effectToggle, engine::ui::Slider* effectSlider);

    /// Switches, as the settings' toggles call them.
    static bool HasMusic();
    static void HasMusic(bool on);
    static bool HasEffect();
    static void HasEffect(bool on);

    static void registerType(engine::Registry& r);

protected:
    void onCreate() override;
    void onAppPause(bool paused) override;
    void onAppQuit() override;

private:
    static void DOOnMusic();
    static void DOOffMusic();
    static void DOOnEffects();
    static void DOOffEffects();
    engine::audio::AudioSource& EnsureMusicSource();
    engine::audio::AudioSource& EnsureEffectSource();
    engine::audio::AudioSource& MakeChannel(const char* name, float volume);
    engine::Task Playlist();
    void TakeOver(const SoundManager& sceneManager);

    engine::Ref<engine::audio::AudioSource> mSonoreEffectSource;
    engine::Ref<engine::audio::AudioSource> mMusicSource;
};

}  // namespace OrvexEngine
