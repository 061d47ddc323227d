// Controls under the pointer: clicks reaching bound operations, bad bindings, dropdowns, sliders,
// toggles, enter / exit, hold buttons with several fingers and keys, and the GUI pass's button.
#include <set>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Gui.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiGroup.h"
#include "tests/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using testing_support::Recorder;
using ui_tests::canvas;
using ui_tests::element;
using ui_tests::UiWorld;

namespace {

std::string hit(const std::string& target, const std::string& arg) {
    return R"({"target": {"ref": ")" + target + R"(", "component": "Recorder"}, "op": "Hit")" +
           (arg.empty() ? "" : ", \"arg\": " + arg) + "}";
}
const std::string kHero = R"({"name": "Hero", "components": [{"type": "Recorder", "label": "hero"}]})";

}  // namespace

TEST(UiClick, ClickByPathCallsTheBoundOperationWithItsArgument) {
    UiWorld u;
    u.load(kHero + "," +
           canvas(element("Play", 0, 0, 200, 50,
                          R"({"type": "Image"}, {"type": "Button", "onClick": [)" + hit("Hero", "3") + "]}",
                          element("Label", 0, 0, 180, 40, R"({"type": "Text", "text": "Play"})")) +
                  "," +
                  element("Cover", 0, 0, 300, 300,
                          R"({"type": "Image"}, {"type": "UiGroup", "blocksRaycasts": false})")));
    auto* hero = u.obj("Hero").getComponent<Recorder>();
    // The label on top and the group that lets the pointer through both lead to the button.
    EXPECT_TRUE(u.ui->click(u.obj("Canvas/Play")));
    EXPECT_EQ(hero->hits, 3);
    EXPECT_TRUE(u.ui->click(u.obj("Canvas/Play/Label")));
    EXPECT_EQ(hero->hits, 6);

    // A cover that blocks the pointer takes the click instead.
    u.obj("Canvas/Cover").getComponent<UiGroup>()->blocksRaycasts = true;
    {
        log::Capture cap;
        EXPECT_FALSE(u.ui->click(u.obj("Canvas/Play")));
        EXPECT_TRUE(cap.contains("lands on 'Canvas/Cover'"));
    }
    EXPECT_EQ(hero->hits, 6);
    u.obj("Canvas/Cover").setActive(false);

    // Not interactable: pressed, but nothing runs.
    u.obj("Canvas/Play").getComponent<Button>()->interactable = false;
    u.ui->click(u.obj("Canvas/Play"));
    EXPECT_EQ(hero->hits, 6);
}

TEST(UiClick, BadBindingsFailTheLoadAtTheirPlace) {
    // Each button's onClick list is written on one line from column 1 of line 2, so a message's
    // column says which part of the call it points at.
    struct Case {
        std::string call;
        std::string message;
        std::string pointsAt;  // the text the message's column points at
    };
    const Case cases[] = {
        {R"({"target": {"ref": "Hero", "component": "Recorder"}, "op": "Hitt", "arg": 1})",
         "Recorder on 'Hero' has no operation 'Hitt' (did you mean 'Hit'?)", "\"Hitt\""},
        {hit("Hero", "\"three\""), "Recorder.Hit takes an int, not a string", "\"three\""},
        {hit("Hero", "1.5"), "Recorder.Hit takes an int, not 1.5", "1.5"},
        {hit("Hero", "3000000000"), "Recorder.Hit takes an int, and 3000000000 does not fit one",
         "3000000000"},
        {hit("Hero", "-2147483649"), "does not fit one", "-2147483649"},
        {hit("Hero", "true"), "Recorder.Hit takes an int, not a bool", "true"},
        {hit("Hero", ""), "Recorder.Hit takes an int, but nothing is passed to it", "\"Hit\""},
        {R"({"target": {"ref": "Hero"}, "op": "Ping", "arg": 1})", "Recorder.Ping takes no argument", "1}"},
        {R"({"target": {"ref": "Hero"}, "op": "Hit", "arg": {"ref": "Hero"}})",
         "Recorder.Hit takes an int, but an object", "{\"ref\": \"Hero\"}}"},
    };
    for (const Case& c : cases) {
        UiWorld u;
        const std::string line =
            R"({"name": "B", "components": [{"type": "Button", "onClick": [)" + c.call + "]}]}";
        std::string err = u.tryLoad(kHero + ",\n" + line);
        EXPECT_NE(err.find(c.message), std::string::npos) << c.call << "\n" << err;
        std::string place = "S.json:2:" + std::to_string(line.find(c.pointsAt) + 1) + ": ";
        EXPECT_NE(err.find(place), std::string::npos) << c.call << "\nwanted " << place << " in\n" << err;
    }
    // Fitting calls load: a whole float for an int, the value of a control, an object-wide call.
    UiWorld u;
    EXPECT_EQ(u.tryLoad(kHero + R"(, {"name": "B", "components": [{"type": "Button", "onClick": [)" +
                        hit("Hero", "2.0") + "," + R"({"target": {"ref": "Hero"}, "op": "Ping"}]}]})"),
              "");
}

TEST(UiClick, CallsAddedAfterLoadingAreCheckedWhenTheyRunAndLeftOutIfTheyDoNotFit) {
    UiWorld u;
    u.load(kHero + "," + canvas(element("Play", 0, 0, 200, 50, R"({"type": "Image"}, {"type": "Button"})")));
    auto* button = u.obj("Canvas/Play").getComponent<Button>();
    auto* hero = u.obj("Hero").getComponent<Recorder>();
    auto call = [&](const char* op, Json arg) {
        UiCall c;
        c.target = hero;
        c.op = op;
        c.arg = std::move(arg);
        return c;
    };
    button->onClick.calls = {call("Hitt", 1), call("Hit", "three"), call("Hit", 1.5), call("Hit", 2),
                             call("Ping", nullptr)};
    testing_support::journal->clear();
    log::Capture cap;
    u.ui->click(u.obj("Canvas/Play"));
    EXPECT_TRUE(
        cap.contains("Button on 'Canvas/Play': onClick[0]: Recorder on 'Hero' has no operation 'Hitt'"))
        << cap.text();
    EXPECT_TRUE(cap.contains("onClick[1]: Recorder.Hit takes an int, not a string"));
    EXPECT_TRUE(cap.contains("onClick[2]: Recorder.Hit takes an int, not 1.5"));
    EXPECT_FALSE(cap.contains("onClick[3]"));
    EXPECT_FALSE(cap.contains("onClick[4]"));
    EXPECT_EQ(hero->hits, 2);
    EXPECT_EQ(testing_support::journal->joined(), "hero.Hit hero.Ping");
    cap.clear();
    u.ui->click(u.obj("Canvas/Play"));
    EXPECT_FALSE(cap.contains("Hitt"));  // reported once, not on every click
    EXPECT_EQ(hero->hits, 4);
}

TEST(UiDropdown, ValueChangesFireOnceAndTheShownListChooses) {
    UiWorld u;
    u.load(
        kHero + "," +
        canvas(element("Quality", 0, 100, 160, 30,
                       R"({"type": "Image"}, {"type": "Dropdown", "options": ["Low", "Mid", {"text": "High"}],
                              "captionText": {"ref": "Canvas/Quality/Caption", "component": "Text"},
                              "onValueChanged": [)" +
                           hit("Hero", "") + "]}",
                       element("Caption", 0, 0, 150, 30, R"({"type": "Text"})"))));
    auto* d = u.obj("Canvas/Quality").getComponent<Dropdown>();
    auto* hero = u.obj("Hero").getComponent<Recorder>();
    std::vector<int> heard;
    d->onValueChanged.add([&](int v) { heard.push_back(v); });
    EXPECT_EQ(u.obj("Canvas/Quality/Caption").getComponent<Text>()->text, "Low");

    d->setValue(2);
    d->setValue(2);
    d->setValue(99);  // clamps to 2: no change
    EXPECT_EQ(heard, std::vector<int>{2});
    EXPECT_EQ(hero->hits, 2);  // the value itself is the argument
    EXPECT_EQ(u.obj("Canvas/Quality/Caption").getComponent<Text>()->text, "High");

    // Click opens the list under the dropdown (screen y 185..215); items follow at 30 px each.
    EXPECT_TRUE(u.ui->click(u.obj("Canvas/Quality")));
    EXPECT_TRUE(d->isShown());
    u.down(-1, 400, 260);
    u.up(-1, 400, 260);
    EXPECT_FALSE(d->isShown());
    EXPECT_EQ(d->value(), 1);
    EXPECT_EQ(heard, (std::vector<int>{2, 1}));
    // Open again and click outside: it closes and nothing changes.
    u.ui->click(u.obj("Canvas/Quality"));
    u.down(-1, 10, 10);
    u.up(-1, 10, 10);
    EXPECT_FALSE(d->isShown());
    EXPECT_EQ(heard.size(), 2u);
}

TEST(UiSlider, PressAndDragSetTheValue) {
    UiWorld u;
    u.load(canvas(element("Volume", 0, 0, 200, 20,
                          R"({"type": "Image"}, {"type": "Slider", "maxValue": 10, "value": 4,
                              "fillRect": {"ref": "Canvas/Volume/Fill", "component": "UiRect"}})",
                          R"({"name": "Fill", "components": [{"type": "UiRect", "anchorMin": [0, 0],
                              "anchorMax": [1, 1], "sizeDelta": [0, 0]}, {"type": "Image", "raycastTarget": false}]})")));
    auto* s = u.obj("Canvas/Volume").getComponent<Slider>();
    auto* fill = u.obj("Canvas/Volume/Fill").getComponent<engine::ui::UiRect>();
    std::vector<float> heard;
    s->onValueChanged.add([&](float v) { heard.push_back(v); });
    EXPECT_FLOAT_EQ(s->value(), 4);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.4f);

    u.move(-1, 350, 300);  // hovering does not change it
    EXPECT_TRUE(heard.empty());
    u.down(-1, 350, 300);  // the slider spans x 300..500
    u.move(-1, 450, 305);
    u.move(-1, 700, 300);  // past the end: the maximum
    u.up(-1, 700, 300);
    u.move(-1, 300, 300);  // released: no more changes
    EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10}));
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 1);

    s->setWholeNumbers(true);
    u.down(3, 350, 300);
    EXPECT_FLOAT_EQ(s->value(), 3);  // 2.5 rounds to a whole number
    u.up(3, 350, 300);
}

TEST(UiToggle, ClickFlipsItAndShowsTheCheckMark) {
    UiWorld u;
    u.load(canvas(element("Hard", 0, 0, 40, 40,
                          R"({"type": "Image"}, {"type": "Toggle", "isOn": false,
                              "graphic": {"ref": "Canvas/Hard/Check", "component": "Image"}})",
                          element("Check", 0, 0, 30, 30, R"({"type": "Image", "raycastTarget": false})"))));
    auto* t = u.obj("Canvas/Hard").getComponent<Toggle>();
    auto* check = u.obj("Canvas/Hard/Check").getComponent<Image>();
    std::vector<bool> heard;
    t->onValueChanged.add([&](bool on) { heard.push_back(on); });
    EXPECT_FALSE(check->enabled());
    u.ui->click(u.obj("Canvas/Hard"));
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(check->enabled());
    t->setIsOn(true);  // no change, no call
    u.ui->click(u.obj("Canvas/Hard"));
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(UiPointer, EnterAndExitFollowTheMouseAndTouches) {
    UiWorld u;
    u.load(kHero + "," +
           canvas(element("Menu", 0, 0, 200, 100,
                          R"({"type": "PointerEvents", "onEnter": [)" + hit("Hero", "1") +
                              R"(], "onExit": [)" + hit("Hero", "10") + "]}",
                          element("Item", 0, 0, 100, 50, R"({"type": "Text", "text": "Start"})"))));
    auto* hero = u.obj("Hero").getComponent<Recorder>();
    u.move(-1, 100, 100);
    EXPECT_EQ(hero->hits, 0);
    u.move(-1, 400, 300);  // over the item, a child of the menu: the menu is entered
    u.move(-1, 410, 290);
    EXPECT_EQ(hero->hits, 1);
    u.move(-1, 480, 300);  // inside the menu but off the item (the menu has no graphic): exit
    EXPECT_EQ(hero->hits, 11);
    // A finger enters on touching and leaves on lifting.
    u.down(0, 400, 300);
    EXPECT_EQ(hero->hits, 12);
    u.up(0, 400, 300);
    EXPECT_EQ(hero->hits, 22);
}

TEST(UiHoldButton, SeveralFingersAndKeysHoldTheirButtons) {
    UiWorld u;
    auto hold = [](const std::string& name, float x, const std::string& keys) {
        std::string who = "Canvas/" + name;
        return element(name, x, -200, 100, 100,
                       R"({"type": "Image"}, {"type": "Recorder", "label": ")" + name + R"("},
                          {"type": "HoldButton", "keys": )" +
                           keys + R"(, "onPress": [)" + hit(who, "1") + R"(], "onRelease": [)" +
                           hit(who, "100") + R"(], "whileHeld": [)" + R"({"target": {"ref": ")" + who +
                           R"(", "component": "Recorder"}, "op": "Ping"}]})");
    };
    u.load(canvas(hold("Left", -300, R"(["LeftArrow", "Horizontal-"])") + "," + hold("Right", -150, "[]")));
    auto* left = u.obj("Canvas/Left").getComponent<Recorder>();
    auto* right = u.obj("Canvas/Right").getComponent<Recorder>();
    // Left spans screen x 50..150, right 200..300; both y 450..550.
    u.down(0, 100, 500);
    u.down(1, 250, 500);
    u.down(2, 120, 480);  // a second finger on the left one: still one press
    EXPECT_EQ(left->hits, 1);
    EXPECT_EQ(right->hits, 1);
    u.up(0, 100, 500);
    EXPECT_EQ(left->hits, 1);  // finger 2 still holds it
    u.move(2, 700, 100);       // sliding off does not let go
    u.up(2, 700, 100);
    EXPECT_EQ(left->hits, 101);
    EXPECT_EQ(right->hits, 1);
    u.up(1, 250, 500);
    EXPECT_EQ(right->hits, 101);

    // Keys and axis directions through the held query; whileHeld runs once a frame in between.
    std::set<std::string> held;
    u.ui->setHeldQuery([&](const std::string& n) { return held.count(n) > 0; });
    testing_support::journal->clear();
    held = {"Horizontal-"};
    u.ui->pollInput(u.t.w());
    u.ui->pollInput(u.t.w());
    EXPECT_EQ(left->hits, 102);
    u.down(5, 100, 500);  // a finger too: no second press
    held.clear();
    u.ui->pollInput(u.t.w());
    EXPECT_EQ(left->hits, 102);  // the finger still holds
    u.up(5, 100, 500);
    EXPECT_EQ(left->hits, 202);
    u.ui->pollInput(u.t.w());
    EXPECT_EQ(testing_support::journal->joined(), "Left.Hit Left.Ping Left.Ping Left.Ping Left.Hit");

    // Switched off while held: it lets go.
    held = {"LeftArrow"};
    u.ui->pollInput(u.t.w());
    EXPECT_EQ(left->hits, 203);
    u.obj("Canvas/Left").getComponent<HoldButton>()->setEnabled(false);
    EXPECT_EQ(left->hits, 303);
}

namespace {
struct GuiProbe : Behaviour {
    std::vector<bool> clicks;
    void onGui() override {
        gui::setMatrix({0.5f, 0.5f});
        clicks.push_back(gui::button({100, 100, 200, 100}, "40"));  // screen 50..150 × 50..100
        gui::box({0, 0, 100, 40}, "box");
    }
};
}  // namespace

TEST(UiGui, ButtonIsTrueOnTheFrameOfItsClickAndDrawsThroughTheMatrix) {
    UiWorld u;
    auto& o = u.t.w().createObject("Gui");
    auto* g = o.addComponent<GuiProbe>();
    u.t.w().runFrame(0.02f);
    u.down(-1, 100, 75);
    u.up(-1, 100, 75);
    u.t.w().runFrame(0.02f);
    u.down(-1, 100, 75);
    u.up(-1, 400, 75);  // released outside: no click
    u.t.w().runFrame(0.02f);
    ASSERT_EQ(g->clicks.size(), 3u);  // the GUI pass runs from the first frame on
    EXPECT_EQ(g->clicks, (std::vector<bool>{false, true, false}));
    auto& quads = static_cast<NullPainter&>(u.ui->painter()).quads();
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(quads[0].screen, (Rect{50, 50, 100, 50}));  // the button's background
    EXPECT_GE(quads[0].order, kGuiOrderBase);
}

TEST(UiHoldButton, ASceneChangeLetsGoOfWhatSurvivesIt) {
    UiWorld u;
    u.load(kHero);
    World& w = u.t.w();
    GameObject& c = w.createObject("Controls");
    w.addComponent(c, "Canvas");
    GameObject& b = w.createObject("Jump", &c.transform());
    w.addComponent(b, "UiRect");
    w.addComponent(b, "Image");
    auto* hb = static_cast<HoldButton*>(w.addComponent(b, "HoldButton"));
    w.surviveSceneLoads(c);
    int released = 0;
    hb->onRelease.add([&] { ++released; });
    u.down(0, 400, 300);
    EXPECT_TRUE(hb->held());
    std::string err;
    ASSERT_TRUE(w.loadSceneNow("S", &err)) << err;
    EXPECT_FALSE(hb->held());
    EXPECT_EQ(released, 1);
    u.up(0, 400, 300);  // the finger's late lift changes nothing
    EXPECT_EQ(released, 1);
}
