// The canvases and hold buttons the UI system walks each frame are those switched on: they come and
// go with their objects, and a hold button's moments may switch off, destroy or wake others mid-walk.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoldButton.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using testing_support::Recorder;
using ui_tests::canvas;
using ui_tests::element;
using ui_tests::UiWorld;

namespace {

// Destroys one object (now or at the end of the frame) and wakes another.
struct Meddler : Behaviour {
    Ref<GameObject> victim, sleeper;
    bool now = true;
    void Meddle() {
        if (GameObject* v = victim.get()) now ? world().destroyImmediate(v) : world().destroy(v);
        if (GameObject* s = sleeper.get()) s->setActive(true);
    }
};

void registerMeddler(Registry& r) {
    r.add<Meddler>("Meddler", "tests")
        .field("victim", &Meddler::victim)
        .field("sleeper", &Meddler::sleeper)
        .field("now", &Meddler::now)
        .op("Meddle", &Meddler::Meddle);
}

std::string ping(const std::string& who) {
    return R"({"target": {"ref": ")" + who + R"(", "component": "Recorder"}, "op": "Ping"})";
}

// A hold button held by the key "K" whose press runs `onPress`.
std::string holdButton(const std::string& name, float x, const std::string& onPress,
                       const std::string& more = "") {
    return element(name, x, 0, 50, 50,
                   R"({"type": "Image"}, {"type": "Recorder", "label": ")" + name +
                       R"("}, {"type": "HoldButton", "keys": ["K"], "onPress": [)" + onPress + "]}" + more);
}

}  // namespace

TEST(UiRegistry, HoldButtonsMeddlingWithEachOtherMidFrame) {
    for (bool now : {true, false}) {
        SCOPED_TRACE(now ? "destroyed at once" : "destroyed at the end of the frame");
        UiWorld u;
        registerMeddler(u.t.registry);
        std::string meddle = R"({"target": {"ref": "Canvas/A", "component": "Meddler"}, "op": "Meddle"})";
        u.load(canvas(
            holdButton("A", -200, meddle,
                       R"(, {"type": "Meddler", "victim": {"ref": "Canvas/B"}, "sleeper": {"ref": "Canvas/C"},
                                     "now": )" +
                           std::string(now ? "true" : "false") + "}") +
            "," + holdButton("B", 0, ping("Canvas/B")) + "," +
            R"({"name": "C", "active": false, "components": [{"type": "UiRect"}, {"type": "Recorder", "label": "C"},
                          {"type": "HoldButton", "keys": ["K"], "onPress": [)" +
            ping("Canvas/C") + "]}]}"));
        bool k = false;
        u.ui->setHeldQuery([&k](const std::string& name) { return k && name == "K"; });
        u.t.w().runFrame(0.02f);
        u.t.log.clear();
        k = true;
        u.t.w().runFrame(0.02f);  // A destroys B and wakes C
        // B is not driven once A has let it go (or, with a deferred destroy, is driven one last time).
        EXPECT_EQ(u.t.log.joined().find("B.Ping") != std::string::npos, !now) << u.t.log.joined();
        EXPECT_EQ(u.t.log.joined().find("C.Ping"), std::string::npos);  // woken mid-walk: from the next frame
        u.t.w().runFrame(0.02f);
        EXPECT_EQ(u.t.w().findPath("Canvas/B"), nullptr);
        EXPECT_NE(u.t.log.joined().find("C.Ping"), std::string::npos) << u.t.log.joined();
        EXPECT_TRUE(u.obj("Canvas/C").getComponent<HoldButton>()->held());
    }
}

TEST(UiRegistry, AHoldButtonWhosePressDestroysItAtOnce) {
    UiWorld u;
    registerMeddler(u.t.registry);
    std::string meddle = R"({"target": {"ref": "Canvas/M", "component": "Meddler"}, "op": "Meddle"})";
    u.load(canvas(holdButton("A", -200, meddle) +
                  R"(, {"name": "M", "components": [{"type": "Meddler", "victim": {"ref": "Canvas/A"}}]})"));
    bool k = false;
    u.ui->setHeldQuery([&k](const std::string& name) { return k && name == "K"; });
    u.t.w().runFrame(0.02f);
    k = true;
    u.t.w().runFrame(0.02f);  // the press destroys the button inside its own update
    u.t.w().runFrame(0.02f);
    EXPECT_EQ(u.t.w().findPath("Canvas/A"), nullptr);
}

TEST(UiRegistry, CanvasesComeAndGoWithTheirObjects) {
    UiWorld u;
    const std::string hitHero =
        R"({"target": {"ref": "Hero", "component": "Recorder"}, "op": "Hit", "arg": 1})";
    u.load(R"({"name": "Hero", "components": [{"type": "Recorder"}]},)" +
           canvas(element("Play", 0, 0, 100, 100,
                          R"({"type": "Image"}, {"type": "Button", "onClick": [)" + hitHero + "]}")));
    auto* hero = u.obj("Hero").getComponent<Recorder>();
    GameObject& c = u.obj("Canvas");
    GameObject& play = u.obj("Canvas/Play");
    auto click = [&] { return u.ui->click(play); };

    EXPECT_TRUE(click());
    c.setActive(false);
    EXPECT_FALSE(click());
    c.setActive(true);
    EXPECT_TRUE(click());
    EXPECT_EQ(hero->hits, 2);

    // A copy of the canvas is laid out beside the first; a destroyed one is gone, and so is its button.
    GameObject& copy = u.t.w().instantiate(c);
    GameObject* copyPlay =
        copy.transform().children().front() ? &copy.transform().children().front()->gameObject() : nullptr;
    ASSERT_TRUE(copyPlay);
    EXPECT_TRUE(u.ui->click(*copyPlay));
    EXPECT_EQ(hero->hits, 3);
    u.t.w().destroyImmediate(&c);
    u.t.w().runFrame(0.02f);
    EXPECT_TRUE(u.ui->click(*copyPlay));
    EXPECT_EQ(hero->hits, 4);
    Rect r;
    EXPECT_TRUE(u.ui->screenRectOf(*copyPlay, r));

    // A canvas component added at run time and one removed.
    GameObject& late = u.t.w().createObject("Late");
    u.t.w().addComponent(late, "Canvas");
    u.ui->updateLayout();
    EXPECT_TRUE(u.ui->screenRectOf(late, r));
    u.t.w().destroyImmediate(late.getComponent<Canvas>());
    u.ui->updateLayout();
    EXPECT_FALSE(u.ui->screenRectOf(late, r));
}
