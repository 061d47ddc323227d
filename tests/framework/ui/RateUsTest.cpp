/*
 * Drives the rate prompt, Helper and SceneLoader in a headless world, through scene loads, button
 * presses and direct calls. Prompt rebuilds the "Rate" objects on each scene load, and loadAndAsk
 * loads, lets the popup settle and tells whether it is up. The count of loads lives in the world's
 * store, not in the scene, so it carries over from one loadAndAsk to the next. A test must set
 * threshold before its first load, because the build function reads it while making the manager.
 */
#include <gtest/gtest.h>

#include "engine/core/Store.h"
#include "engine/data/Diagnostics.h"
#include "engine/data/Json.h"
#include "engine/platform/Platform.h"
#include "game/framework/ui/RateUsManager.h"
#include "game/framework/utils/Helper.h"
#include "game/framework/utils/SceneLoader.h"
#include "tests/framework/ui/ServiceWorld.h"

using fwtest::ServiceWorld;
using OrvexEngine::RateUsManager;

namespace {

constexpr const char* kKey = "___NUM_OF_LEVEL_PLAYED___";
constexpr const char* kPage = "market://details?id=org.example.game";

// Every scene holds the prompt: "Rate" with the popup group and its three buttons under it. The URL
// opener writes down what it was asked to open.
struct Prompt : ServiceWorld {
    int threshold = 2;
    std::vector<std::string> opened;
    Prompt() {
        // The settings are copied, changed and set back, so the build list that ServiceWorld gave
        // them is kept.
        engine::ProjectSettings p = w().project();
        p.raw = {{"store", {{"page", kPage}}}};
        w().setProject(p);
        // Arguments of all calls pile up in one list, so comparing the whole list also catches a
        // page opened once too often.
        engine::platform::Platform::of(w())->setUrlOpener(
            [this](const std::string&, const std::vector<std::string>& args, std::string&) {
                opened.insert(opened.end(), args.begin(), args.end());
                return true;
            });
        build = [this](engine::World& wd, engine::Scene& into, const std::string&) {
            // Creation is deferred so that the threshold, group and buttons are set before the
            // manager starts its work.
            engine::GameObject& rate = wd.createObjectDeferred("Rate", nullptr, &into);
            engine::GameObject& popup = wd.createObjectDeferred("Popup", &rate.transform(), &into);
            // The popup starts switched off, so loadAndAsk can find it active only after the
            // manager has shown it.
            popup.setActive(false);
            auto* m = rate.addComponent<RateUsManager>();
            m->NumberOfLevelPlayedToShowRateUs = threshold;
            m->popupCanvasGroup = popup.addComponent<engine::ui::UiGroup>();
            for (const char* name : {"Yes", "Later", "Never"}) {
                // The first letter picks the field: Y gives btnYes, L gives btnLater, and the
                // remaining name falls through to btnNever.
                auto* b = wd.createObjectDeferred(name, &popup.transform(), &into)
                              .addComponent<engine::ui::Button>();
                (name[0] == 'Y' ? m->btnYes : name[0] == 'L' ? m->btnLater : m->btnNever) = b;
            }
        };
    }
    // An absent key reads as 0, the same as a fresh count; -1 is the value left by Yes and Never.
    int counter() { return w().store().getInt(kKey, 0); }
    /// Loads the scene again; whether the prompt is up.
    bool loadAndAsk() {
        load("One");
        // Alpha is compared with exactly 1 below, so a fade still under way would read as "not
        // asked"; 1.1 s leaves time for it to finish.
        seconds(1.1);
        engine::GameObject* popup = w().findPath("Rate/Popup");
        return popup && popup->activeInHierarchy() && popup->getComponent<engine::ui::UiGroup>()->alpha == 1;
    }
    // Calls the button directly, without pointer input. A scene must have been loaded first, since
    // the path is looked up in the live objects.
    void press(const char* button) {
        w().findPath(std::string("Rate/Popup/") + button)->getComponent<engine::ui::Button>()->press();
    }
};

}  // namespace

// With threshold 2 the first load raises the count from 0 to 1 and stays quiet; the second asks
// and leaves it at 1, so the third asks too. With threshold 1 the count stays 0 and each load
// asks.
TEST(RateUs, AsksAtItsThresholdOfLoadsAndCountsAgainAfterLater) {
    struct Case {
        int threshold;
        std::vector<bool> asked;  // load after load
    };
    for (const Case& c :
         {Case{2, {false, true, true}}, Case{1, {true, true}}, Case{3, {false, false, true}}}) {
        Prompt p;
        p.threshold = c.threshold;
        for (std::size_t i = 0; i < c.asked.size(); ++i) {
            EXPECT_EQ(p.loadAndAsk(), c.asked[i]) << "threshold " << c.threshold << ", load " << i + 1;
            if (!c.asked[i]) {
                // When it does not ask, the manager switches off the whole "Rate" object, not just
                // the popup.
                EXPECT_FALSE(p.w().findPath("Rate")->activeSelf());
            }
        }
        EXPECT_EQ(p.counter(), c.threshold - 1);  // asking leaves the count as it was
        p.press("Later");
        // The count drops to 0 at the press itself, while the popup is only checked as gone after
        // another 1.1 s.
        EXPECT_EQ(p.counter(), 0);
        p.seconds(1.1);
        EXPECT_FALSE(p.w().findPath("Rate/Popup")->activeSelf());
        // Later starts the count again: as many loads as the first time before it asks.
        for (std::size_t i = 0; i < std::size_t(c.threshold); ++i)
            EXPECT_EQ(p.loadAndAsk(), i + 1 == std::size_t(c.threshold)) << "after later " << i;
        EXPECT_TRUE(p.opened.empty());
    }
}

TEST(RateUs, YesOpensTheProjectsStorePageAndNeitherYesNorNeverAsksAgain) {
    for (const char* answer : {"Yes", "Never"}) {
        Prompt p;
        p.threshold = 1;
        ASSERT_TRUE(p.loadAndAsk());
        p.press(answer);
        EXPECT_EQ(p.counter(), -1) << answer;
        EXPECT_FALSE(p.w().store().dirty()) << answer;  // flushed at once
        EXPECT_EQ(p.opened,
                  std::string(answer) == "Yes" ? std::vector<std::string>{kPage} : std::vector<std::string>{})
            << answer;
        // At threshold 1 each load would ask if the count were still running, so three quiet loads
        // show that -1 ends the asking for good.
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(p.loadAndAsk()) << answer;
        EXPECT_FALSE(p.w().findPath("Rate")->activeSelf());
        EXPECT_EQ(p.counter(), -1);
    }
}

TEST(RateUs, TheStoreSettingMustBeAnAddressTheOpenerAccepts) {
    struct Case {
        const char* json;
        bool ok;
    };
    // Market and https addresses pass. Refused are another scheme, an address with a semicolon and
    // a space, a number in place of text, a misspelt key, and a section that is not an object.
    for (Case c :
         {Case{R"({"page": "market://details?id=org.bramko.game"})", true},
          Case{R"({"page": "https://example.org/bramko"})", true}, Case{R"({"page": "file:///etc"})", false},
          Case{R"({"page": "https://x.org/a;rm -rf"})", false}, Case{R"({"page": 3})", false},
          Case{R"({"pgae": "https://x.org"})", false}, Case{R"([])", false}}) {
        engine::data::Diagnostics diag;
        auto parsed = engine::data::JsonNode::parse(c.json, "project.json");
        ASSERT_TRUE(parsed) << c.json;
        RateUsManager::ReadStoreSection(*parsed.root, diag);
        EXPECT_EQ(!diag.hasErrors(), c.ok) << c.json << ": " << diag.format();
    }
}

TEST(Helper, OpensTheMarketPageOfAnAppAndRefusesAnAddressTheOpenerMustNotRun) {
    // No scene is loaded here; Prompt only lends its recording URL opener.
    Prompt p;
    auto* h = p.w().createObject("Buttons").addComponent<OrvexEngine::Helper>();
    h->OpenAndroidMarketUrl("org.example.other");
    h->OpenUrl("javascript:alert(1)");
    // One comparison covers both calls: the app id got its market prefix, and the javascript
    // address never reached the opener.
    EXPECT_EQ(p.opened, std::vector<std::string>{"market://details?id=org.example.other"});
    h->Quit();
    EXPECT_TRUE(p.w().quitRequested());
}

TEST(SceneLoader, LoadsItsSceneAfterItsDelayInRealTimeEvenWhilePaused) {
    ServiceWorld t;
    t.build = [](engine::World& w, engine::Scene& into, const std::string& name) {
        // Only "One" gets a loader, so "Two" stays empty and cannot start another load.
        if (name != "One") return;
        auto* l = w.createObjectDeferred("Loader", nullptr, &into).addComponent<OrvexEngine::SceneLoader>();
        l->scene = OrvexEngine::Scene("Two");
        l->delay = 0.5f;
        l->loadOnStart = true;
    };
    t.load("One");
    t.w().time().timeScale = 0;
    // Frames are counted because seconds() waits on game time, which stands still at scale 0, and
    // would not return. 20 frames are 0.4 s, short of the 0.5 s delay; 10 more make 0.6 s.
    t.frames(20);  // 0.4 s
    EXPECT_EQ(t.w().activeScene().name, "One");
    t.frames(10);
    EXPECT_EQ(t.w().activeScene().name, "Two");
    EXPECT_EQ(t.w().time().timeScale, 1);
}
