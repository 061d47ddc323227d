// The levels' music through the sound manager, and its settings panel in a real level: what the
// panel sets is what the next level plays at.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/framework/audio/SoundManager.h"
#include "tests/scenario/LevelRun.h"

using namespace engine;
using OrvexEngine::SoundManager;
using scenario::Level;

namespace {

// Looks the channel up again on every call, so no test keeps a pointer to it across a scene load.
// Null means the object or its AudioSource is missing.
audio::AudioSource* musicChannel(Level& l) {
    GameObject* o = l.w().find("Music Audio Source");
    return o ? o->getComponent<audio::AudioSource>() : nullptr;
}

// The path is relative to the panel, so a second copy of the panel resolves to its own controls. A
// missing child or component gives null, which the tests assert on before use.
template <class T>
T* part(GameObject& panel, const char* path) {
    Transform* t = panel.transform().find(path);
    return t ? t->gameObject().getComponent<T>() : nullptr;
}

// An empty string covers a missing channel, a channel without a clip and a clip that is not
// playing, so comparing with "" checks for silence, not for its cause.
std::string playing(Level& l) {
    audio::AudioSource* s = musicChannel(l);
    return s && s->clip && s->isPlaying() ? s->clip->path : "";
}

}  // namespace

TEST(Sound, EachLevelPlaysItsOwnTrackThroughOneManagerAtTheVolumeThePanelSet) {
    Level l("Scene1");
    l.frames(2);
    EXPECT_EQ(playing(l), "audio/music_level");
    EXPECT_FLOAT_EQ(musicChannel(l)->volume, SoundManager::kDefaultVolume);

    // The settings panel, as a pause menu includes it.
    std::string error;
    auto prefab = l.w().assets().load<Prefab>("SoundManagerUI", error);
    ASSERT_TRUE(prefab) << error;
    GameObject& panel = l.w().instantiate(*prefab->root);
    l.frames(1);
    auto* slider = part<ui::Slider>(panel, "Music Slider");
    auto* musicOn = part<ui::Toggle>(panel, "Music Toggle");
    ASSERT_TRUE(slider && musicOn);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_TRUE(musicOn->isOn());
    // No frame runs between the set and the check, so the slider has to reach the channel at once.
    slider->setValue(0.25f);
    EXPECT_FLOAT_EQ(musicChannel(l)->volume, 0.25f);

    for (const char* next : {"(7) Scene2", "(8) BossWalkArena"}) {
        l.w().loadScene(next);
        l.frames(2);
        EXPECT_EQ(l.w().findAll<SoundManager>().size(), 1u) << next;
        EXPECT_FLOAT_EQ(musicChannel(l)->volume, 0.25f) << next;
    }
    // Only the last scene of the loop is still loaded here, so this is the arena's track.
    EXPECT_EQ(playing(l), "audio/music_boss_walk");

    // Music off on the panel stays off into the next level, and on again plays that level's track.
    l.w().loadScene("Scene1");
    l.frames(2);
    // A new copy from the same prefab; the slider and toggle pointers above belong to the first
    // panel and are not used after the loads.
    GameObject& again = l.w().instantiate(*prefab->root);
    l.frames(1);
    ASSERT_TRUE(part<ui::Toggle>(again, "Music Toggle"));
    part<ui::Toggle>(again, "Music Toggle")->setIsOn(false);
    EXPECT_EQ(playing(l), "");
    l.w().loadScene("(7) Scene2");
    l.frames(2);
    EXPECT_EQ(playing(l), "");
    // Called directly, as no panel was instantiated in this scene. The expected track is this
    // level's, not the one that was silenced in Scene1.
    SoundManager::HasMusic(true);
    EXPECT_EQ(playing(l), "audio/music_level2");
}

TEST(Sound, EveryLevelAndArenaOfTheRoadPlaysItsOwnTrackThroughTheManager) {
    struct Case {
        const char* scene;
        const char* track;
    };
    for (Case c :
         {Case{"(6) Boss2Arena", "audio/music_boss2"}, Case{"(9) === Scene3 (BOSS_fly)", "audio/music_zip"},
          Case{"(10) FlyLevel", "audio/music_fly"}, Case{"(12) Scene2AfterFlyLoad", "audio/music_level2"},
          Case{"(13) VorganArena", "audio/music_vorgan"}, Case{"(14) Outro", "audio/music_outro"},
          Case{"Playground", "audio/music_menu"}}) {
        // A new Level for each case opens the scene directly instead of loading it from the
        // previous one.
        Level l(c.scene);
        l.frames(2);
        EXPECT_EQ(playing(l), c.track) << c.scene;
        EXPECT_EQ(l.w().findAll<SoundManager>().size(), 1u) << c.scene;
    }
}
