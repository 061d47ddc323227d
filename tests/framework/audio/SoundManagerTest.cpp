/*
 * Drives the sound manager through scene loads, with silent clips standing in for music. Scenes
 * installs a build step that puts one manager into each loaded scene, and the tests then watch the
 * two audio channels by object name and the values kept in the world's store. Settings go through
 * static calls that change both the channel and the store, which is how they reach the next scene.
 * Tracks, loop mode and preset store values have to be in place before load, because the manager
 * picks them up as the scene starts.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Store.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/framework/audio/SoundManager.h"
#include "game/framework/audio/SoundManagerUI.h"
#include "tests/framework/ui/ServiceWorld.h"

using engine::audio::AudioClip;
using engine::audio::AudioSource;
using fwtest::ServiceWorld;
using OrvexEngine::SoundManager;

namespace {

// Only the name and the length matter: the name tells which track is playing, the length when it
// ends.
std::shared_ptr<AudioClip> Track(const std::string& name, double seconds) {
    return AudioClip::silent(name, seconds);
}

// Each scene holds one manager named after it, with the tracks given for it.
struct Scenes : ServiceWorld {
    std::map<std::string, std::vector<std::shared_ptr<AudioClip>>> tracks;
    bool loop = true;
    Scenes() {
        // The lambda holds a pointer to this object and reads tracks and loop when a scene is
        // built, so a test can set them after construction but must do so before loading.
        build = [this](engine::World& w, engine::Scene& into, const std::string& name) {
            engine::GameObject& o = w.createObjectDeferred("Music " + name, nullptr, &into);
            auto* m = o.addComponent<SoundManager>();
            // operator[] yields an empty list for a scene without tracks, so such a scene still
            // gets a manager, just with no music.
            m->musics = tracks[name];
            m->isLoop = loop;
            m->isPlayingOnAwake = true;
        };
    }
    // Looks the channel up afresh at each call and gives null if the object is missing.
    AudioSource* channel(const char* name) {
        engine::GameObject* o = w().find(name);
        return o ? o->getComponent<AudioSource>() : nullptr;
    }
    // No current music reads as an empty string, so tests can compare names without a null check.
    std::string playing() {
        auto c = SoundManager::CurrentMusic();
        return c ? c->name() : "";
    }
};

}  // namespace

TEST(SoundManager, AFreshStoreHasBothSwitchesOnBothVolumesAtHalfAndTrackZero) {
    Scenes t;
    t.tracks["One"] = {Track("a", 5), Track("b", 5)};
    t.load("One");
    EXPECT_TRUE(SoundManager::HasMusic());
    EXPECT_TRUE(SoundManager::HasEffect());
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::EffectVolume(), 0.5f);
    EXPECT_EQ(t.playing(), "a");
    ASSERT_NE(t.channel("Music Audio Source"), nullptr);
    // In loop mode the channel itself repeats the track.
    EXPECT_TRUE(t.channel("Music Audio Source")->loop);
    EXPECT_FLOAT_EQ(t.channel("Music Audio Source")->volume, 0.5f);
    ASSERT_NE(t.channel("Effect Audio Source"), nullptr);
}

TEST(SoundManager, VolumesAndSwitchesAreStoredAndReappliedToTheNextScenesChannels) {
    Scenes t;
    t.tracks["One"] = {Track("a", 5)};
    t.tracks["Two"] = {Track("b", 5)};
    t.load("One");
    // With an argument these calls set the volume, without one they read it.
    SoundManager::MusicVolume(0.2f);
    SoundManager::EffectVolume(0.7f);
    EXPECT_FLOAT_EQ(t.channel("Music Audio Source")->volume, 0.2f);
    EXPECT_FLOAT_EQ(t.channel("Effect Audio Source")->volume, 0.7f);
    EXPECT_FLOAT_EQ(t.w().store().getFloat(SoundManager::MusicVolumePref), 0.2f);

    t.w().loadScene("Two");
    t.frames(1);
    // The next scene's own manager handed its track to the one that serves, on the stored volume.
    EXPECT_EQ(t.w().findAll<SoundManager>().size(), 1u);
    // One manager is left and it plays the new scene's track, so the list was passed on before the
    // newcomer went.
    EXPECT_EQ(t.playing(), "b");
    EXPECT_FLOAT_EQ(t.channel("Music Audio Source")->volume, 0.2f);

    // Music off is stored: the following scene stays silent, and on again plays its track.
    SoundManager::HasMusic(false);
    EXPECT_FALSE(SoundManager::IsPlayingMusic());
    // The fallback is 1, so reading 0 proves that the switch was really written.
    EXPECT_EQ(t.w().store().getInt(SoundManager::MusicOnPref, 1), 0);
    t.w().loadScene("One");
    t.frames(1);
    EXPECT_FALSE(SoundManager::IsPlayingMusic());
    SoundManager::HasMusic(true);
    // Scene One was loaded while music was off, yet its track was taken over: switching on plays
    // "a", not the "b" heard before.
    EXPECT_EQ(t.playing(), "a");

    // Quitting resets them, as the next start finds them.
    SoundManager::HasEffect(false);
    // Both switches are off and the volumes stand at 0.2 and 0.7 here, so the values read below
    // can only come from the reset.
    t.w().quit();
    EXPECT_EQ(t.w().store().getInt(SoundManager::MusicOnPref), 1);
    EXPECT_EQ(t.w().store().getInt(SoundManager::EffectOnPref), 1);
    EXPECT_FLOAT_EQ(t.w().store().getFloat(SoundManager::MusicVolumePref), 0.5f);
    EXPECT_FLOAT_EQ(t.w().store().getFloat(SoundManager::EffectVolumePref), 0.5f);
}

TEST(SoundManager, APanelIsSetFromTheStoreWithoutFiringAndThenDrivesTheManager) {
    Scenes t;
    t.tracks["One"] = {Track("a", 5)};
    // Written before the load and different from the defaults, so that the panel shows whether it
    // reads the store.
    t.w().store().setFloat(SoundManager::MusicVolumePref, 0.3f);
    t.w().store().setInt(SoundManager::EffectOnPref, 0);
    t.load("One");
    engine::GameObject& panel = t.w().createObject("Panel");
    auto* music = t.w().createObject("Music", &panel.transform()).addComponent<engine::ui::Slider>();
    auto* effect = t.w().createObject("Effect", &panel.transform()).addComponent<engine::ui::Slider>();
    auto* musicOn = t.w().createObject("MusicOn", &panel.transform()).addComponent<engine::ui::Toggle>();
    auto* effectOn = t.w().createObject("EffectOn", &panel.transform()).addComponent<engine::ui::Toggle>();
    auto* ui = panel.addComponent<OrvexEngine::SoundManagerUI>();
    // The controls are assigned after the component is added, so they must be in place before the
    // frame in which the panel reads the store and sets them.
    ui->musicSlider = music;
    ui->effectSlider = effect;
    ui->musicToggle = musicOn;
    ui->effectToggle = effectOn;
    t.frames(1);
    EXPECT_FLOAT_EQ(music->value(), 0.3f);
    // No effect volume was stored, so this slider shows the default.
    EXPECT_FLOAT_EQ(effect->value(), 0.5f);
    EXPECT_TRUE(musicOn->isOn());
    EXPECT_FALSE(effectOn->isOn());
    EXPECT_EQ(t.w().store().getInt(SoundManager::EffectOnPref, 1), 0);  // binding changed nothing

    // From here on changes to the controls do fire, and they reach the manager through the panel.
    music->setValue(0.8f);
    EXPECT_FLOAT_EQ(t.channel("Music Audio Source")->volume, 0.8f);
    effectOn->setIsOn(true);
    EXPECT_TRUE(SoundManager::HasEffect());
    musicOn->setIsOn(false);
    EXPECT_FALSE(SoundManager::IsPlayingMusic());
}

TEST(SoundManager, ListModePlaysTheTracksInTurnAndMusicOffStoresTheAdvancedIndex) {
    Scenes t;
    t.loop = false;
    t.tracks["One"] = {Track("a", 1), Track("b", 2), Track("c", 1)};
    t.load("One");
    std::vector<std::string> heard{t.playing()};
    // 300 frames make 6 s, so one frame is 0.02 s. Only changes of name are noted: a until 1 s, b
    // until 3, c until 4, a until 5, then b, which is still playing at the end.
    for (int i = 0; i < 300; ++i) {
        t.frames(1);
        if (t.playing() != heard.back()) heard.push_back(t.playing());
    }
    // 6 s: a (1 s), b (2 s), c (1 s), then round again.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "c", "a", "b"}));

    SoundManager::HasMusic(false);  // during b: its time runs out, the sequence stores 2 and ends
    // About 1 s of b is left, so 2.5 s is enough for it to run out. The stored index is then 1 + 1
    // = 2, and no sequence remains that could start c.
    t.seconds(2.5);
    EXPECT_EQ(t.w().store().getInt(SoundManager::CurrentMusicPref), 2);
    EXPECT_EQ(t.w().sequenceCount(), 0u);
}

TEST(SoundManager, LoopModeFallsBackToTrackZeroForAStoredIndexOutOfRange) {
    Scenes t;
    t.tracks["One"] = {Track("a", 5), Track("b", 5), Track("c", 5)};
    t.load("One");
    SoundManager::PlayMusic(1);
    EXPECT_EQ(t.playing(), "b");
    // Valid indices are 0 to 2, so 5 plays track 0. The fallback applies only to the choice of
    // track, and the store keeps the 5 it was given.
    SoundManager::PlayMusic(5);
    EXPECT_EQ(t.playing(), "a");
    EXPECT_EQ(t.w().store().getInt(SoundManager::CurrentMusicPref), 5);
}

TEST(SoundManager, EffectsOffPlayNothingAndTheChannelPlaysOneShotsOtherwise) {
    Scenes t;
    // No tracks are set for this scene, so effects are tested on a manager without music.
    t.load("One");
    auto beep = Track("beep", 0.5);
    SoundManager::HasEffect(false);
    SoundManager::PlayEffect(beep);
    // The form with a position has to respect the switch too, and must leave no "PointSound"
    // object in the scene.
    SoundManager::PlayEffect(beep, {1, 2, 0});
    EXPECT_FALSE(SoundManager::IsPlayingEffect());
    EXPECT_EQ(t.w().find("PointSound"), nullptr);
    SoundManager::HasEffect(true);
    SoundManager::PlayEffect(beep);
    EXPECT_TRUE(SoundManager::IsPlayingEffect());
    // The clip lasts 0.5 s, so after 0.6 s the one-shot has ended by itself.
    t.seconds(0.6);
    EXPECT_FALSE(SoundManager::IsPlayingEffect());
}
