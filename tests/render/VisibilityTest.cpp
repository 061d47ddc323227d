/*
 * Checks when an object is told that it came into or left the cameras' view, and that still
 * sprites filed in the renderer's grid get the same answers as moving ones. A test builds a
 * TwoCameras world, puts a probe beside a sprite, changes something and runs a frame, then
 * compares the probe's counts with a Seen. The counts are running totals, so the expectations
 * within a test depend on the order of its steps. Grid tests call settle first and use stillCount
 * to prove that the sprite was really filed. The last test compares a random scene with a
 * brute-force check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Random.h"
#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace engine::render;
using testing_support::RenderWorld;
using testing_support::VisibilityProbe;

namespace {

// Totals since the probe was made, not the events of one frame: {2, 1} means seen, lost, and seen
// again.
struct Seen {
    int seen, lost;
    bool operator==(const Seen&) const = default;
};
// GoogleTest prints a failed comparison through this operator; without it the message would show
// raw bytes.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{seen " << s.seen << ", lost " << s.lost << "}";
}

// The cameras stand 100 units apart, which leaves a gap from x = 8 to x = 92. The tests use x = 50
// as a place that neither camera sees.
struct TwoCameras : RenderWorld {
    // Camera A sees x in [-8, 8], camera B x in [92, 108] (16 x 9 views).
    Camera& a = camera("A", {0, 0, -10});
    Camera& b = camera("B", {100, 0, -10});

    // The probe sits on the same object as the renderer, because the moments are delivered to the
    // object's behaviours.
    std::pair<SpriteRenderer*, VisibilityProbe*> object(Vec3 at) {
        SpriteRenderer& r = sprite("Thing", at);
        auto* p = static_cast<VisibilityProbe*>(w().addComponent(r.gameObject(), "VisibilityProbe"));
        return {&r, p};
    }
    // Changes made before this call take effect in the one frame it runs, so two changes without a
    // frame between them count as a single step.
    Seen frame(VisibilityProbe* p) {
        w().runFrame(0.02f);
        return {p->seen, p->lost};
    }
};

}  // namespace

TEST(Visibility, EnterLeaveEveryCameraAndMoveBetweenThem) {
    TwoCameras t;
    auto [r, p] = t.object({0, 0, 0});
    EXPECT_EQ(t.frame(p), (Seen{1, 0}));  // in A's view
    EXPECT_EQ(t.frame(p), (Seen{1, 0}));  // once, not every frame
    // The unit sprite spans 7.9 to 8.9 here, so 0.1 of it is still inside the view that ends at 8.
    r->transform().setPosition({8.4f, 0, 0});
    EXPECT_EQ(t.frame(p), (Seen{1, 0}));  // its edge still touches A's view
    r->transform().setPosition({100, 0, 0});
    EXPECT_EQ(t.frame(p), (Seen{1, 0}));  // from A's view straight into B's: still seen
    r->transform().setPosition({50, 0, 0});
    EXPECT_EQ(t.frame(p), (Seen{1, 1}));  // out of every view
    r->transform().setPosition({95, 0, 0});
    EXPECT_EQ(t.frame(p), (Seen{2, 1}));
    t.b.setEnabled(false);  // the only camera that saw it goes away
    EXPECT_EQ(t.frame(p), (Seen{2, 2}));
    t.b.setEnabled(true);
    EXPECT_EQ(t.frame(p), (Seen{3, 2}));
    r->setEnabled(false);  // a switched-off renderer is seen by nobody
    EXPECT_EQ(t.frame(p), (Seen{3, 3}));
}

// Leaving is reported only after a sighting, so an object that starts in the gap between the
// cameras must stay at {0, 0} however many frames pass.
TEST(Visibility, CreatedOffScreenGetsNoLeavingMoment) {
    TwoCameras t;
    auto [r, p] = t.object({50, 0, 0});
    EXPECT_EQ(t.frame(p), (Seen{0, 0}));
    EXPECT_EQ(t.frame(p), (Seen{0, 0}));
    r->transform().setPosition({-3, 1, 0});
    EXPECT_EQ(t.frame(p), (Seen{1, 0}));
}

TEST(Visibility, ReachesSwitchedOffBehavioursAndCountsEveryRendererOfTheObject) {
    TwoCameras t;
    auto [r, p] = t.object({50, 0, 0});
    p->setEnabled(false);
    auto* second = r->gameObject().addComponent<SpriteRenderer>();
    // The second renderer needs a picture of its own, since a renderer without a sprite counts as
    // out of view.
    second->setSprite(r->sprite());
    r->transform().setPosition({0, 0, 0});
    EXPECT_EQ(t.frame(p), (Seen{1, 0}));  // two renderers came into view: one moment
    second->setEnabled(false);
    EXPECT_EQ(t.frame(p), (Seen{1, 0}));  // the other still shows the object
    r->setEnabled(false);
    EXPECT_EQ(t.frame(p), (Seen{1, 1}));
}

TEST(Visibility, CullingMaskAndHeadlessScreenDecide) {
    TwoCameras t;
    auto [r, p] = t.object({8.8f, 0, 0});
    EXPECT_EQ(t.frame(p), (Seen{0, 0}));  // 16:9 at size 4.5: A's view ends at x = 8
    // Size 4.5 is half the view's height, so at 200 x 90 the half width is 4.5 * 200 / 90 = 10.
    // The sprite's left edge at 8.3 was past 8 but is now inside.
    t.rs->setScreenSize(200, 90);         // a wider screen widens the view
    EXPECT_EQ(t.frame(p), (Seen{1, 0}));
    r->gameObject().setLayer(3);
    // Clears bit 3 alone, so A goes on drawing the other layers and loses just the sprite that was
    // moved to layer 3.
    t.a.cullingMask = ~(1 << 3);
    EXPECT_EQ(t.frame(p), (Seen{1, 1}));
}

// Destroyer removes its own object from inside the callback, while the renderer is still handing
// out moments. B must get its moment in that same frame, and the renderer count must drop from two
// to one.
TEST(Visibility, AMomentThatDestroysTheObjectIsSafe) {
    TwoCameras t;
    struct Destroyer : Behaviour {
        void onBecameVisible() override { world().destroyImmediate(&gameObject()); }
    };
    auto& a = t.sprite("A", {0, 0, 0});
    a.gameObject().addComponent<Destroyer>();
    auto& b = t.sprite("B", {1, 0, 0});
    auto* p = b.gameObject().addComponent<VisibilityProbe>();
    EXPECT_EQ(t.frame(p), (Seen{1, 0}));
    EXPECT_EQ(t.rs->rendererCount(), 1u);
}

namespace {

// Frames enough for an unchanged renderer to be filed with the still ones.
void settle(TwoCameras& t) {
    // The bound is inclusive, so this runs kSettleFrames + 1 frames. An unchanged scene adds
    // nothing to the probe's totals, which lets tests settle between steps.
    for (int i = 0; i <= RenderSystem::kSettleFrames; ++i) t.w().runFrame(0.02f);
}

}  // namespace

// The sprite's own local values stay the same after the setup; only the parent changes. The run is
// made twice, so that a filed sprite must notice its parent's change just as a fresh one does.
TEST(Visibility, AParentsMotionScaleAndTurnCarryItsSpriteInAndOutOfView) {
    for (bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "settled in the grid first" : "fresh");
        TwoCameras t;
        GameObject& carrier = t.w().createObject("Carrier");
        carrier.transform().setPosition({50, 0, 0});
        auto [r, p] = t.object({0, 0, 0});
        r->transform().setParent(&carrier.transform(), false);
        r->transform().setLocalPosition({0, 0.6f, 0});
        if (settled) settle(t);
        EXPECT_EQ(r->gameObject().transform().position().x, 50);
        EXPECT_EQ(t.rs->stillCount(), settled ? 1u : 0u);
        EXPECT_EQ(t.frame(p), (Seen{0, 0}));
        carrier.transform().setPosition({0, 0, 0});
        EXPECT_EQ(t.frame(p), (Seen{1, 0}));
        carrier.transform().setPosition({8.6f, 0, 0});  // the unit sprite's left edge at 8.1: out of A's view
        EXPECT_EQ(t.frame(p), (Seen{1, 1}));
        // Settling again files the sprite once more after the last move, so the next step also
        // starts from the grid.
        if (settled) settle(t);
        carrier.transform().setLocalScale({2, 2, 1});  // now it reaches back to 7.6
        EXPECT_EQ(t.frame(p), (Seen{2, 1}));
        if (settled) settle(t);
        // Scale 2 turns the local offset 0.6 into 1.2 and the half height into 1. The centre is at
        // 4.4 + 1.2 = 5.6 and the bottom at 4.6, just over the view's top at 4.5.
        carrier.transform().setPosition({0, 4.4f, 0});  // 1.2 above the carrier: bottom edge at 4.6
        EXPECT_EQ(t.frame(p), (Seen{2, 2}));
        if (settled) settle(t);
        // The offset now points down: the centre is at 4.4 - 1.2 = 3.2, so the sprite spans 2.2 to
        // 4.2 and is back in view.
        carrier.transform().setLocalEulerAngles({0, 0, 180});  // turned over: 1.2 below
        EXPECT_EQ(t.frame(p), (Seen{3, 2}));
    }
}

TEST(Visibility, AStillSpriteInTheGridComesIntoViewWhenTheCameraMoves) {
    TwoCameras t;
    auto [r, p] = t.object({30, 0, 0});
    settle(t);
    ASSERT_EQ(t.rs->stillCount(), 1u);
    EXPECT_EQ(t.frame(p), (Seen{0, 0}));
    struct Step {
        const char* what;
        std::function<void()> move;
        Seen after;
    };
    // The steps share one world and run in order, each starting from the cameras the previous one
    // left. The sprite spans 29.5 to 30.5 throughout.
    const std::vector<Step> steps = {
        {"A slides until its right edge passes the sprite's left",
         [&] {
             // A's right edge is at 21.6 + 8 = 29.6, which overlaps the sprite by 0.1.
             t.a.transform().setPosition({21.6f, 0, -10});
         },
         {1, 0}},
        {"A slides on",
         [&] {
             t.a.transform().setPosition({31, 0, -10});
         },
         {1, 0}},
        {"A leaves it behind",
         [&] {
             // A's left edge is at 38.6 - 8 = 30.6, just past the sprite's right edge at 30.5.
             t.a.transform().setPosition({38.6f, 0, -10});
         },
         {1, 1}},
        {"A jumps far away",
         [&] {
             t.a.transform().setPosition({1e6f, 0, -10});
         },
         {1, 1}},
        {"A jumps right onto it",
         [&] {
             t.a.transform().setPosition({30, 0, -10});
         },
         {2, 1}},
        {"A shrinks to miss it",
         [&] {
             // The half width becomes 0.1 * 16 / 9, about 0.18, so from x = 29 the view ends near
             // 29.18, short of 29.5.
             t.a.orthographicSize = 0.1f;
             t.a.transform().setPosition({29, 0, -10});
         },
         {2, 2}},
        {"A grows to take it in", [&] { t.a.orthographicSize = 4.5f; }, {3, 2}},
        {"A stops drawing its layer", [&] { t.a.cullingMask = ~1; }, {3, 3}},
        {"B arrives over it",
         [&] {
             t.b.transform().setPosition({33, 2, -10});
         },
         {4, 3}},
        {"B goes away", [&] { t.b.setEnabled(false); }, {4, 4}},
    };
    for (const Step& s : steps) {
        s.move();
        EXPECT_EQ(t.frame(p), s.after) << s.what;
    }
    EXPECT_EQ(t.rs->stillCount(), 1u);  // cameras moving leave still sprites filed
}

TEST(Visibility, AStillSpriteThatChangesLeavesTheGridAndKeepsItsMoments) {
    log::Capture quiet;  // the 2-unit frame lies outside the fixture picture: its stand-in keeps the size
    auto load = [](TwoCameras& t, const char* frame) {
        std::string err;
        return t.w().assets().load<Sprite>(frame, err);
    };
    struct Change {
        const char* what;
        Vec3 start;
        std::function<void(SpriteRenderer&, TwoCameras&)> apply;
        Seen moments;
    };
    const Vec3 centre{0, 0, 0};
    // Each case gets a fresh world and a settled sprite. The moments are differences from the
    // totals before the change, because a sprite at the centre has already been seen once.
    const std::vector<Change> changes = {
        {"no sprite", centre, [](SpriteRenderer& r, TwoCameras&) { r.setSprite(nullptr); }, {0, 1}},
        {"switched off", centre, [](SpriteRenderer& r, TwoCameras&) { r.setEnabled(false); }, {0, 1}},
        {"object off",
         centre,
         [](SpriteRenderer& r, TwoCameras&) { r.gameObject().setActive(false); },
         {0, 1}},
        {"a layer A skips",
         centre,
         [](SpriteRenderer& r, TwoCameras& t) {
             t.a.cullingMask = ~(1 << 3);
             r.gameObject().setLayer(3);
         },
         {0, 1}},
        {"moved away",
         centre,
         [](SpriteRenderer& r, TwoCameras&) {
             r.transform().setPosition({50, 0, 0});
         },
         {0, 1}},
        {"re-parented under a far object",
         centre,
         [](SpriteRenderer& r, TwoCameras& t) {
             GameObject& far = t.w().createObject("Far");
             far.transform().setPosition({50, 0, 0});
             // Passing false keeps the local position (0, 0, 0), which under Far means x = 50 in
             // the world.
             r.transform().setParent(&far.transform(), false);
         },
         {0, 1}},
        // The unit sprite spans 8.1..9.1, just right of A's view; the 2-unit one reaches in to 7.6.
        {"a bigger picture",
         {8.6f, 0, 0},
         [&](SpriteRenderer& r, TwoCameras& t) { r.setSprite(load(t, "sprites/colors#outside")); },
         {1, 0}},
        // Above the view's top at 4.5; the foot (pivot at its bottom) flipped hangs down to 4.2.
        {"flipped about a low pivot",
         {0, 5.2f, 0},
         [&](SpriteRenderer& r, TwoCameras& t) {
             r.setSprite(load(t, "sprites/colors#foot"));
             r.setFlipY(true);
         },
         {1, 0}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        TwoCameras t;
        auto [r, p] = t.object(c.start);
        settle(t);
        ASSERT_EQ(t.rs->stillCount(), 1u);
        const Seen before{p->seen, p->lost};
        c.apply(*r, t);
        t.w().runFrame(0.02f);
        // The changed sprite must be out of the grid after this single frame; a stale entry would
        // go on answering for its old place or picture.
        EXPECT_EQ(t.rs->stillCount(), 0u);
        EXPECT_EQ((Seen{p->seen - before.seen, p->lost - before.lost}), c.moments);
    }
}

// The grid must agree with looking at every renderer against every camera, frame after frame, while
// cameras slide and jump and some sprites ride on moving parents.
TEST(Visibility, TheGridAgreesWithCheckingEverySpriteEveryFrame) {
    TwoCameras t;
    Random rnd;
    // A fixed seed repeats the same scene and motion on every run, so a mismatch can be
    // reproduced.
    rnd.seed(11);
    std::vector<GameObject*> carriers;
    for (int i = 0; i < 6; ++i) {
        carriers.push_back(&t.w().createObject("Carrier"));
        carriers.back()->transform().setPosition({rnd.range(-60, 60), rnd.range(-10, 10), 0});
    }
    std::vector<SpriteRenderer*> all;
    for (int i = 0; i < 400; ++i) {
        SpriteRenderer& r = t.sprite("S", {rnd.range(-80, 80), rnd.range(-15, 15), 0});
        if (i % 10 == 0)
            r.transform().setParent(&carriers[size_t(i / 10) % carriers.size()]->transform(), true);
        if (i % 7 == 0) r.transform().setLocalScale({rnd.range(0.5f, 6), rnd.range(0.5f, 3), 1});
        if (i % 13 == 0) r.gameObject().setLayer(2);
        all.push_back(&r);
    }
    // B skips layer 2, where every 13th sprite lives, so the two cameras can disagree about a
    // sprite in the same place.
    t.b.cullingMask = ~(1 << 2);
    // The reference answer, worked out without the grid: the box around the sprite's four corners
    // must overlap the view of an enabled camera that draws its layer. Taking the minimum and
    // maximum keeps it right whatever order the corners come in.
    auto seenByHand = [&](SpriteRenderer& r) {
        Vec2 c[4];
        if (!r.enabledInHierarchy() || !r.worldCorners(c)) return false;
        float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
              x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
              y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        for (Camera* cam : {&t.a, &t.b})
            if (cam->enabledInHierarchy() && (cam->cullingMask & (1 << r.gameObject().layer())) &&
                cam->viewRect().overlaps({x0, y0, x1 - x0, y1 - y0}))
                return true;
        return false;
    };
    int wrong = 0;
    std::size_t mostStill = 0;
    for (int f = 0; f < 400; ++f) {
        for (Camera* cam : {&t.a, &t.b}) {
            Vec3 at = cam->transform().position();
            // Jumps happen on frames 0, 97, 194, 291 and 388; on the others the camera slides by
            // less than about one unit.
            if (f % 97 == 0)
                at = {rnd.range(-80, 80), rnd.range(-10, 10), -10};  // a jump
            else
                at += Vec3{rnd.range(-0.7f, 1.0f), rnd.range(-0.3f, 0.3f), 0};
            cam->transform().setPosition(at);
        }
        if (f % 5 == 0) {
            // One carrier moves every fifth frame, in turn, so each of the six rests for 30 frames
            // between moves.
            GameObject& c = *carriers[size_t(f / 5) % carriers.size()];
            c.transform().translate({rnd.range(-3, 3), rnd.range(-1, 1), 0});
        }
        if (f % 50 == 25) all[size_t(f) % all.size()]->setEnabled(f % 100 != 25);
        if (f == 200) t.b.setEnabled(false);
        if (f == 300) t.b.setEnabled(true);
        t.w().runFrame(0.02f);
        // Keeps the peak, so that the check after the loop fails if the grid was hardly used and
        // the agreement proved nothing about it.
        mostStill = std::max(mostStill, t.rs->stillCount());
        for (SpriteRenderer* r : all)
            if (r->visible() != seenByHand(*r)) ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(mostStill, 300u);  // most of them were answered from the grid
}
