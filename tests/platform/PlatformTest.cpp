#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformModule.h"
#include "tests/support/Recorder.h"

using namespace engine;
using namespace engine::platform;

namespace {

struct Fixture : ::testing::Test {
    testing_support::TestWorld t;
    World& w = t.w();
    Platform* p = nullptr;
    void make(const char* project) {
        ProjectSettings s;
        s.raw = Json::parse(project);
        w.setProject(s);
        install(w, true);
        p = Platform::of(w);
    }
};

struct Call {
    std::string program;
    std::vector<std::string> args;
};

}  // namespace

TEST_F(Fixture, UrlsGoToTheOpenerAsOneArgument) {
    make("{}");
    std::vector<Call> calls;
    p->setUrlOpener([&](const std::string& program, const std::vector<std::string>& args, std::string&) {
        calls.push_back({program, args});
        return true;
    });
    const std::string ok[] = {"https://example.org/games/bramko?lang=en#top",
                              "market://details?id=com.example.bramko", "HTTPS://example.org/%20spaced"};
    for (auto& url : ok) EXPECT_TRUE(p->openUrl(url)) << url;
    ASSERT_EQ(calls.size(), 3u);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].program, "xdg-open");
        EXPECT_EQ(calls[i].args, std::vector<std::string>{ok[i]});
    }
}

TEST_F(Fixture, UrlsWithOtherSchemesOrShellCharactersAreRefused) {
    make("{}");
    int calls = 0;
    p->setUrlOpener([&](const std::string&, const std::vector<std::string>&, std::string&) {
        ++calls;
        return true;
    });
    struct Case {
        std::string url;
        const char* why;
    };
    const Case cases[] = {
        {"http://example.org", "only https:// and market://"},
        {"file:///etc/passwd", "only https:// and market://"},
        {"javascript:alert(1)", "'('"},
        {"-https://example.org", "only https://"},
        {"", "empty"},
        {"https://", "nothing after its scheme"},
        {"https://example.org/a b", "a space"},
        {"https://example.org/\ttab", "control character"},
        {"https://example.org/\nx", "control character"},
        {"https://example.org/;reboot", "';'"},
        {"https://example.org/$(id)", "'$'"},
        {"https://example.org/`id`", "'`'"},
        {"https://example.org/a|b", "'|'"},
        {"https://example.org/?a=1&b=2", "'&'"},
        {"https://example.org/'x'", "'''"},
        {"https://example.org/>out", "'>'"},
        {"https:///etc/passwd", "names no host"},
        {"https://?q=1", "names no host"},
        {"https://user:pass@example.org/", "user name or password"},
        {"https://evil.example@example.org", "user name or password"},
        {"https://example.org/\xe2\x80\xaegpj.exe", "outside printable ASCII"},  // U+202E
        {"https://exa\xe2\x80\x8bmple.org", "outside printable ASCII"},          // U+200B
        {"https://example.org/\x7f", "control character"},
    };
    for (const Case& c : cases) {
        log::Capture cap;
        EXPECT_FALSE(p->openUrl(c.url)) << c.url;
        EXPECT_TRUE(cap.contains("open URL refused")) << cap.text();
        EXPECT_TRUE(cap.contains(c.why)) << c.url << ": " << cap.text();
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(Fixture, AnOpenerThatCannotStartIsReported) {
    make("{}");
    p->setUrlOpener([](const std::string& program, const std::vector<std::string>& args, std::string& error) {
        int pid = 0;
        return Platform::spawnProgram("bramko-no-such-opener-" + program, args, pid, error);
    });
    log::Capture cap;
    EXPECT_FALSE(p->openUrl("https://example.org"));
    EXPECT_TRUE(cap.contains("open URL failed")) << cap.text();
    EXPECT_TRUE(cap.contains("https://example.org")) << cap.text();
}

TEST_F(Fixture, QualityLevelLivesUnderTheEngineKey) {
    make(R"({"quality": {"levels": ["Fast", "Good", "Fantastic"], "default": 1}})");
    EXPECT_EQ(p->qualityNames().size(), 3u);
    EXPECT_EQ(p->qualityLevel(), 1);
    EXPECT_FALSE(p->storedQualityLevel());
    std::vector<int> heard;
    p->addQualityListener([&](int l) { heard.push_back(l); });
    p->setQualityLevel(2);
    EXPECT_EQ(w.store().getInt("engine.qualityLevel", -1), 2);
    EXPECT_EQ(p->storedQualityLevel(), 2);
    log::Capture cap;
    p->setQualityLevel(7);
    EXPECT_EQ(p->qualityLevel(), 2);
    EXPECT_TRUE(cap.contains("quality level 7 does not exist")) << cap.text();
    p->setQualityLevel(-1);
    EXPECT_EQ(p->qualityLevel(), 0);
    EXPECT_EQ((std::vector<int>{2, 2, 0}), heard);

    // A new run reads it back from the store; a stored level out of range falls back to the default.
    testing_support::TestWorld t2;
    ProjectSettings s;
    s.raw = Json::parse(R"({"quality": {"levels": ["Fast", "Good", "Fantastic"], "default": 1}})");
    t2.w().setProject(s);
    install(t2.w(), true);
    t2.w().store().setInt("engine.qualityLevel", 2);
    EXPECT_EQ(Platform::of(t2.w())->qualityLevel(), 2);
    t2.w().store().setInt("engine.qualityLevel", 9);
    EXPECT_EQ(Platform::of(t2.w())->qualityLevel(), 1);
    EXPECT_FALSE(Platform::of(t2.w())->storedQualityLevel());
}

TEST_F(Fixture, ScreenComesFromTheProjectHeadless) {
    make(R"({"screen": {"width": 1600, "height": 900, "orientation": "Portrait",
                        "resolutions": [[1920, 1080], [1280, 720], [1920, 1080], [0, 5]]}})");
    EXPECT_EQ(p->width(), 1600);
    EXPECT_EQ(p->height(), 900);
    EXPECT_EQ(p->orientation(), Orientation::Portrait);
    EXPECT_EQ(Screen::height(w), 900);
    auto r = p->resolutions();
    ASSERT_EQ(r.size(), 2u);  // sorted, one of each, the bad entry skipped
    EXPECT_EQ(r[0], (Resolution{1280, 720}));
    EXPECT_EQ(r[1], (Resolution{1920, 1080}));

    std::vector<std::tuple<int, int, bool>> modes;
    p->setWindowHooks({[&](int width, int height, bool fs) {
                           modes.push_back({width, height, fs});
                       },
                       nullptr, nullptr});
    EXPECT_TRUE(p->setResolution(1920, 1080, true));
    EXPECT_EQ(p->width(), 1920);
    EXPECT_TRUE(p->fullScreen());
    p->setFullScreen(false);
    p->setFullScreen(false);  // no change, no call
    log::Capture cap;
    EXPECT_FALSE(p->setResolution(0, 1080, false));
    EXPECT_TRUE(cap.contains("0 x 1080")) << cap.text();
    EXPECT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[1], std::make_tuple(1920, 1080, false));
}

TEST_F(Fixture, BadScreenAndQualitySettingsAreNamed) {
    log::Capture cap;
    make(R"({"screen": {"width": -3, "resolutions": [[1, 2], "big"]},
             "quality": {"levels": ["A", "B"], "default": 5}})");
    EXPECT_TRUE(cap.contains("content/project.json: screen.width")) << cap.text();
    EXPECT_TRUE(cap.contains("screen.resolutions[1]")) << cap.text();
    EXPECT_TRUE(cap.contains("quality.default")) << cap.text();
    EXPECT_EQ(p->width(), 1280);
    EXPECT_EQ(p->qualityLevel(), 1);  // the last level when the default is unusable
}

TEST_F(Fixture, CursorAndQuitAreKeptAsState) {
    make("{}");
    std::vector<std::pair<bool, CursorLock>> seen;
    p->setWindowHooks({nullptr, [&](bool v, CursorLock l) { seen.push_back({v, l}); }, nullptr});
    p->setCursorVisible(false);
    p->setCursorLock(CursorLock::Locked);
    EXPECT_FALSE(p->cursorVisible());
    EXPECT_EQ(p->cursorLock(), CursorLock::Locked);
    ASSERT_EQ(seen.size(), 3u);  // the hook is told the state when set, then on each change
    EXPECT_EQ(seen.back(), std::make_pair(false, CursorLock::Locked));
    p->quit();
    EXPECT_TRUE(w.quitRequested());
}
