// The exit at the end of "Scene1": the hero who touches it stands still while the banner shows and the
// voice line plays, the next scene loads only when the moment is over, and it starts at its own start
// even though a checkpoint of the level before is stored. An exit to a scene outside the build list is
// refused by validate.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/flow/LevelExit.h"
#include "tests/scenario/LevelRun.h"

using namespace engine;
using scenario::Level;
namespace fs = std::filesystem;

namespace {

int playing(Level& l, const std::string& clipPath) {
    int n = 0;
    for (GameObject* o : l.w().allObjects())
        if (auto* s = o->getComponent<audio::AudioSource>();
            s && s->clip && s->clip->path == clipPath && s->isPlaying())
            ++n;
    return n;
}

}  // namespace

TEST(LevelExit, TheHeroStandsThroughTheMomentThenTheNextLevelLoadsAtItsStart) {
    Level l;
    l.w().store().setFloat("X", 236.0f);  // the level's last checkpoint would be about here
    l.w().store().setFloat("Y", 5.0f);
    std::string error;
    ASSERT_TRUE(l.w().loadSceneNow("Scene1", &error)) << error;
    l.frames(5);
    auto* exit = l.w().findPath("Exit")->getComponent<bramko::LevelExit>();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->scene(), "(6) Boss2Arena");
    EXPECT_FALSE(l.w().findPath("Canvas/LevelComplete")->activeSelf());

    l.key("RightArrow", true);
    for (int f = 0; f < 120 && !exit->reached(); ++f) l.frames(1);
    ASSERT_TRUE(exit->reached()) << "the hero got no farther than " << l.heroAt().x;
    l.frames(1);
    EXPECT_TRUE(l.w().findPath("Canvas/LevelComplete")->activeSelf());
    EXPECT_EQ(playing(l, "audio/voice_level_complete"), 1);

    // Holding "Right" through the moment moves him no farther, and the level stays.
    float x = l.heroAt().x;
    int momentFrames = int(bramko::LevelExit::kMomentSeconds * 60);
    l.frames(momentFrames - 10);
    EXPECT_NEAR(l.heroAt().x, x, 0.01f);
    EXPECT_EQ(l.w().activeScene().name, "Scene1");
    EXPECT_GT(l.hp(), 0);
    l.key("RightArrow", false);
    l.frames(12);
    EXPECT_EQ(l.w().activeScene().name, "(6) Boss2Arena");
    EXPECT_FALSE(l.w().store().hasKey("X"));
    EXPECT_FALSE(l.w().store().hasKey("Y"));
    l.frames(2);
    EXPECT_NEAR(l.heroAt().x, 4, 0.01f) << "at the new level's start, not at the old checkpoint's x";
    EXPECT_FALSE(l.w().findPath("Canvas/LevelComplete")->activeSelf());
}

TEST(LevelExit, ValidateRefusesAnExitToASceneOutsideTheBuildList) {
    testing_support::TempDir dir;
    fs::path content = dir.path() / "content";
    fs::copy(fs::path(BRAMKO_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
    fs::path map = content / "maps/Scene1.json";
    std::stringstream text;
    text << std::ifstream(map).rdbuf();
    std::string s = text.str();
    const std::string exitTo = "\"value\": \"(6) Boss2Arena\"";
    size_t at = s.find(exitTo);
    ASSERT_NE(at, std::string::npos);
    s.replace(at, exitTo.size(), "\"value\": \"(6) Boss 2 Arena\"");
    std::ofstream(map) << s;

    auto diag = bramko::validateFolder(content);
    EXPECT_EQ(diag.errorCount(), 1u) << diag.format();
    EXPECT_NE(diag.format().find("LevelExit on 'Exit': scene '(6) Boss 2 Arena' is not in the build list "
                                 "(did you mean '(6) Boss2Arena'?)"),
              std::string::npos)
        << diag.format();
}
