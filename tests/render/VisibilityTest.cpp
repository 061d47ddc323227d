#include <gtest/gtest.h>

#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace engine::render;
using testing_support::RenderWorld;
using testing_support::VisibilityProbe;

namespace {

struct Seen {
    int seen, lost;
    bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{seen " << s.seen << ", lost " << s.lost << "}";
}

struct TwoCameras : RenderWorld {
    // Camera A sees x in [-8, 8], camera B x in [92, 108] (16 x 9 views).
    Camera& a = camera("A", {0, 0, -10});
    Camera& b = camera("B", {100, 0, -10});

    std::pair<SpriteRenderer*, VisibilityProbe*> object(Vec3 at) {
        SpriteRenderer& r = sprite("Thing", at);
        auto* p = static_cast<VisibilityProbe*>(w().addComponent(r.gameObject(), "VisibilityProbe"));
        return {&r, p};
    }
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
    second->sprite = r->sprite;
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
    t.rs->setScreenSize(200, 90);         // a wider screen widens the view
    EXPECT_EQ(t.frame(p), (Seen{1, 0}));
    r->gameObject().setLayer(3);
    t.a.cullingMask = ~(1 << 3);
    EXPECT_EQ(t.frame(p), (Seen{1, 1}));
}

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
