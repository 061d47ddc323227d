// The positional one-shot, its mixed form and the button sounds.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "game/foundation/ButtonSound.h"
#include "game/foundation/My_PlayClip.h"
#include "game/foundation/My_Play_Sound.h"
#include "tests/game/GameWorld.h"

using engine::audio::AudioClip;
using engine::audio::AudioSource;

namespace {

// Holds what the tests below share: clips loaded with a check that they are usable, and a count of
// the one-shot objects still alive in the world.
struct Sounds : gametest::GameWorld {
    std::shared_ptr<AudioClip> clip(const std::string& path) {
        std::string error;
        auto c = world->assets().load<AudioClip>(path, error);
        // A failed load is recorded as a test failure but does not stop the test, so the caller
        // may get a null clip back.
        EXPECT_TRUE(c && c->valid()) << path << ": " << error;
        return c;
    }
    // One-shots are found by their object's name alone, and one already marked for destruction
    // counts as gone. Call this again after running frames, since objects found earlier may have
    // been destroyed.
    std::vector<engine::GameObject*> players() {
        std::vector<engine::GameObject*> out;
        for (auto* o : world->allObjects())
            if (o->name == "MyAudioPlayer" && !o->destroyPending()) out.push_back(o);
        return out;
    }
};

}  // namespace

TEST(Sound, EachOneShotHasItsOwnObjectThatLivesAsLongAsItsClip) {
    Sounds s;
    s.load();
    auto shortClip = s.clip("audio/short"), longClip = s.clip("audio/long");
    bramko::My_Play_Sound::PlayClip(s.w(), shortClip, {3, 4, 0}, 0);
    bramko::My_Play_Sound::PlayClip(s.w(), longClip, {3, 4, 0}, 128);  // the priority changes nothing
    auto made = s.players();
    ASSERT_EQ(made.size(), 2u);
    for (auto* p : made) {
        EXPECT_EQ(p->transform().parent(), nullptr);
        EXPECT_EQ(p->transform().position(), (engine::Vec3{3, 4, 0}));
        auto* src = p->getComponent<AudioSource>();
        ASSERT_NE(src, nullptr);
        EXPECT_TRUE(src->isPlaying());
        // No output group is what tells this plain form from the mixed one, which must have a
        // group.
        EXPECT_EQ(src->outputGroup, nullptr);
    }
    // Relies on the world listing objects in the order they were made, so the first is the short
    // clip's.
    EXPECT_EQ(made[0]->getComponent<AudioSource>()->clip, shortClip);
    // At 0.02 s a frame, 14 frames are enough for one clip to end while the other plays on; 26 in
    // all outlast both.
    s.frames(14);  // 0.28 s
    EXPECT_EQ(s.players().size(), 1u);
    s.frames(12);  // 0.52 s
    EXPECT_EQ(s.players().size(), 0u);

    // A null clip must make no object; the count was already zero, so a stray one would show.
    bramko::My_Play_Sound::PlayClip(s.w(), nullptr, {}, 0);
    EXPECT_EQ(s.players().size(), 0u);
}

TEST(Sound, TheMixedOneShotGoesThroughTheMasterGroup) {
    Sounds s;
    s.load();
    auto* mixed = s.w().createObject("Menu").addComponent<bramko::My_PlayClip>();
    mixed->PlayClip(s.clip("audio/short"), {1, 2, 0}, 0);
    auto made = s.players();
    ASSERT_EQ(made.size(), 1u);
    auto* src = made[0]->getComponent<AudioSource>();
    ASSERT_NE(src->outputGroup, nullptr);
    EXPECT_EQ(src->outputGroup->groupPath(), "Master");
    EXPECT_TRUE(src->isPlaying());
}

TEST(Sound, AButtonClickPlaysTheClickAtTheButtonAndTheHoverThroughTheMixer) {
    Sounds s;
    s.load();
    engine::GameObject& o = s.w().createObject("Play");
    o.transform().setPosition({5, 6, 0});
    auto* button = static_cast<engine::ui::Button*>(s.w().addComponent(o, "Button"));
    auto* bs = o.addComponent<bramko::ButtonSound>();
    bs->sound = s.clip("audio/short");
    bs->mouse = s.clip("audio/long");
    // The clips are set before this first frame; after it the component must have found its button
    // and have a source holding the hover clip.
    s.frames(1);
    EXPECT_EQ(bs->button(), button);
    EXPECT_EQ(bs->button2(), button);
    ASSERT_NE(bs->sourse(), nullptr);
    EXPECT_EQ(bs->sourse()->clip, bs->mouse);
    EXPECT_TRUE(bs->sourse()->playOnEnable);
    // The source is set to play on enable yet must be silent until the object is switched off and
    // on again below.
    EXPECT_FALSE(bs->sourse()->isPlaying());

    button->press();
    auto made = s.players();
    ASSERT_EQ(made.size(), 2u);
    int viaMaster = 0;
    for (auto* p : made) {
        auto* src = p->getComponent<AudioSource>();
        EXPECT_EQ(p->transform().position(), (engine::Vec3{5, 6, 0}));
        if (src->outputGroup) {
            ++viaMaster;
            EXPECT_EQ(src->clip, bs->mouse);
        } else {
            EXPECT_EQ(src->clip, bs->sound);
        }
    }
    // Exactly one of the two goes through a group, so the press played each clip once.
    EXPECT_EQ(viaMaster, 1);
    EXPECT_EQ(o.getComponents<bramko::My_PlayClip>().size(), 1u);

    bs->onPointerEnter({});
    // Each play through the mixer leaves another component on the button: one from the press, a
    // second from the pointer entering.
    EXPECT_EQ(o.getComponents<bramko::My_PlayClip>().size(), 2u);

    // Shown again, the button's own source plays the hover sound by itself.
    o.setActive(false);
    o.setActive(true);
    EXPECT_TRUE(bs->sourse()->isPlaying());
}
