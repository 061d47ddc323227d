/*
 * Checks sprites, their draw order and the overlay by what reaches the null backend, with no
 * pixels drawn. Sprites come from small fixture sheets through the world's assets; renderers turn
 * them into corners and bounds; a frame then leaves one pass per enabled camera, whose quads name
 * their renderer by id. Tests that inspect passes switch recording on before they run a frame. The
 * last test instead opens each sheet in the game's own content folder.
 */
#include <gtest/gtest.h>

#include "tests/render/RenderFixture.h"

using namespace engine;
using namespace engine::render;
using testing_support::RenderWorld;

TEST(Sprite, LoadsFrameSizePivotAndScaleFromTheSheet) {
    RenderWorld t;
    std::string err;
    auto red = t.w().assets().load<Sprite>("sprites/colors#red", err);
    ASSERT_TRUE(red) << err;
    EXPECT_EQ(red->size(), Vec2(1, 1));  // 4 pixels at 4 per unit
    // The red frame is 4 pixels of a sheet 16 wide, and 4 / 16 = 0.25.
    EXPECT_EQ(red->uv, Rect(0, 0, 0.25f, 1));
    EXPECT_FALSE(red->placeholder);
    auto again = t.w().assets().load<Sprite>("sprites/colors#red", err);
    EXPECT_EQ(red, again);  // shared, not loaded twice

    // A pivot at the foot: the sprite stands on its position and reaches a quarter to the left.
    SpriteRenderer& r = t.sprite("Foot", {10, 0, 0}, "sprites/colors#foot");
    r.transform().setLocalScale({2, 2, 1});
    // At scale 2 the sprite is 2 units wide and its pivot 2 * 0.25 = 0.5 from the left edge, so it
    // begins at 10 - 0.5 = 9.5.
    EXPECT_EQ(r.bounds(), Rect(9.5f, 0, 2, 2));
}

TEST(Sprite, FlipsAndNegativeScaleMirrorAboutThePivot) {
    RenderWorld t;
    SpriteRenderer& r = t.sprite("Foot", {0, 0, 0}, "sprites/colors#foot");
    Vec2 c[4];
    ASSERT_TRUE(r.worldCorners(c));
    EXPECT_EQ(c[0], Vec2(-0.25f, 0));  // picture's bottom-left
    r.setFlipX(true);
    ASSERT_TRUE(r.worldCorners(c));
    // Corners keep their place in the picture, not in the world: after the flip the picture's
    // bottom-left lies to the right of the pivot. The sprite then spans -0.75 to 0.25.
    EXPECT_EQ(c[0], Vec2(0.25f, 0));
    EXPECT_EQ(r.bounds(), Rect(-0.75f, 0, 1, 1));
    r.setFlipX(false);
    r.transform().setLocalScale({-1, 1, 1});  // facing left the way the characters do it
    ASSERT_TRUE(r.worldCorners(c));
    EXPECT_EQ(c[0], Vec2(0.25f, 0));
    r.setFlipY(true);
    EXPECT_EQ(r.bounds(), Rect(-0.75f, -1, 1, 1));
}

TEST(Sprite, BadPicturesGiveAPlaceholderAndNameTheFile) {
    RenderWorld t;
    std::string err;
    {
        log::Capture cap;
        // The sheet and its frame are there but the picture cannot be used, so the load succeeds
        // with a magenta placeholder and the log names the file.
        auto s = t.w().assets().load<Sprite>("sprites/nopicture#a", err);
        ASSERT_TRUE(s) << err;
        EXPECT_TRUE(s->placeholder);
        EXPECT_EQ(s->size(), Vec2(2, 1));  // keeps the frame's size so bounds stay right
        EXPECT_TRUE(cap.contains("nopicture.png")) << cap.text();
        const auto& px = s->texture->pixels();
        EXPECT_EQ((Color32{px[0], px[1], px[2], px[3]}), (Color32{255, 0, 255, 255}));
    }
    {
        log::Capture cap;
        auto s = t.w().assets().load<Sprite>("sprites/colors#outside", err);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->placeholder);
        EXPECT_TRUE(cap.contains("colors.sprite.json") && cap.contains("outside")) << cap.text();
    }
    // Names that do not exist fail the load (so a scene naming them reports it).
    EXPECT_FALSE(t.w().assets().load<Sprite>("sprites/colors#purple", err));
    EXPECT_NE(err.find("no frame 'purple'"), std::string::npos) << err;
    EXPECT_FALSE(t.w().assets().load<Sprite>("sprites/nosheet#a", err));
    EXPECT_NE(err.find("nosheet.sprite.json"), std::string::npos) << err;
    EXPECT_FALSE(t.w().assets().load<Sprite>("sprites/colors", err));
    EXPECT_FALSE(t.w().assets().load<Sprite>("../secret#a", err));
}

// Draw order within one camera: sorting layer, then order in layer, then farther first, then the
// texture (so equal places batch), then creation.
TEST(Sprite, DrawListOrder) {
    // The order has to be the same whether sprites are looked at afresh or come from the grid of
    // still ones, so the whole scene is built and checked twice.
    for (bool settled : {false, true}) {
        SCOPED_TRACE(settled ? "still sprites drawn from the grid" : "fresh sprites");
        RenderWorld t;
        t.null().record = true;
        t.camera("Cam", {0, 0, -10});
        auto& front = t.sprite("Front", {0, 0, 0});
        front.setSortingLayer("Front");
        auto& back = t.sprite("Back", {0, 0, 0});
        back.setSortingLayer("Background");
        back.sortingOrder = 100;
        auto& high = t.sprite("High", {0, 0, 0});
        high.sortingOrder = 3;
        auto& near = t.sprite("Near", {0, 0, -1});
        auto& far = t.sprite("Far", {0, 0, 2});
        auto& first = t.sprite("First", {1, 0, 0});
        auto& second = t.sprite("Second", {2, 0, 0});
        auto& hidden = t.sprite("Hidden", {0, 0, 0});
        hidden.color.a = 0;            // alpha 0 hides: nothing to draw
        t.sprite("Away", {50, 0, 0});  // outside the view: culled
        auto& masked = t.sprite("Masked", {0, 0, 0});
        masked.gameObject().setLayer(5);
        t.rs->cameras()[0]->cullingMask = ~(1 << 5);
        {
            log::Capture cap;
            auto& unknown = t.sprite("Unknown", {3, 0, 0});
            // An unknown layer does not hide the sprite; it ranks no higher than Background, as
            // Unknown is expected first.
            unknown.setSortingLayer("Nope");
            unknown.sortingOrder = -1;
            if (settled)
                for (int i = 0; i < RenderSystem::kSettleFrames; ++i) t.w().runFrame(0.016f);
            t.w().runFrame(0.016f);
            t.w().runFrame(0.016f);
            EXPECT_EQ(cap.count("sorting layer 'Nope'"), 1) << cap.text();  // warned once
        }
        ASSERT_EQ(t.null().passes().size(), 1u);
        std::vector<std::string> names;
        // A quad names its renderer by id, so the object's name is found by searching the
        // components.
        for (auto& q : t.null().passes()[0].quads)
            for (auto* o : t.w().allObjects())
                for (auto& c : o->components())
                    if (c->instanceId() == q.renderer) names.push_back(o->name);
        // Within the same layer and order, farther goes first: from the camera at z -10, Far is 12
        // away, First and Second 10 and Near 9. First and Second tie and keep creation order.
        const std::vector<std::string> want = {"Unknown", "Back", "Far",  "First",
                                               "Second",  "Near", "High", "Front"};
        EXPECT_EQ(names, want);
        // Eleven sprites were made and eight are drawn: Hidden, Away and Masked settle as well,
        // since being still has nothing to do with being seen.
        EXPECT_EQ(t.rs->stillCount(), settled ? 11u : 0u);
        (void)front, (void)high, (void)near, (void)far, (void)first, (void)second;
    }
}

TEST(Sprite, AStillSpriteIsDrawnOnceACameraReachesItAndAMovedOneWherever) {
    RenderWorld t;
    t.null().record = true;
    Camera& cam = t.camera("Cam", {0, 0, -10});
    SpriteRenderer& still = t.sprite("Still", {30, 0, 0});
    SpriteRenderer& mover = t.sprite("Mover", {0, 0, 0});
    for (int i = 0; i <= RenderSystem::kSettleFrames; ++i) t.w().runFrame(0.016f);
    ASSERT_EQ(t.rs->stillCount(), 2u);
    // Each call runs a frame of its own, then lists the renderers of the first pass in draw order.
    auto drawn = [&] {
        t.w().runFrame(0.016f);
        std::vector<std::uint64_t> ids;
        for (auto& q : t.null().passes().at(0).quads) ids.push_back(q.renderer);
        return ids;
    };
    EXPECT_EQ(drawn(), (std::vector<std::uint64_t>{mover.instanceId()}));
    cam.transform().setPosition({25, 0, -10});
    // Size 4.5 on 16:9 reaches 8 units to each side, so the view now spans x 17 to 33: Still at 30
    // is in it, Mover at 0 is not.
    EXPECT_EQ(drawn(), (std::vector<std::uint64_t>{still.instanceId()}));
    mover.transform().setPosition({27, 0, 0});  // leaves the grid and is drawn where it went
    EXPECT_EQ(drawn(), (std::vector<std::uint64_t>{still.instanceId(), mover.instanceId()}));
    cam.orthographicSize = 1000;  // a view wider than the grid: every renderer is looked at
    EXPECT_EQ(drawn().size(), 2u);
}

TEST(Sprite, CamerasDrawInDepthOrder) {
    RenderWorld t;
    t.null().record = true;
    auto& late = t.camera("Late", {0, 0, -10});
    late.depth = 2;
    auto& early = t.camera("Early", {100, 0, -10});
    early.depth = -1;
    t.camera("Off", {0, 0, -10}).setEnabled(false);
    t.w().runFrame(0.016f);
    // Two passes for three cameras: the disabled one draws nothing, and Early comes first though
    // it was made second.
    ASSERT_EQ(t.null().passes().size(), 2u);
    EXPECT_EQ(t.null().passes()[0].center, Vec2(100, 0));
    EXPECT_EQ(t.null().passes()[1].center, Vec2(0, 0));
}

TEST(Overlay, QuadsSortByOrderThenSubmissionAndLastOneFrame) {
    RenderWorld t;
    t.null().record = true;
    Overlay* ov = overlay(t.w());
    ASSERT_TRUE(ov);
    const std::uint8_t px[4] = {1, 2, 3, 4};
    TextureId tex = ov->createTexture(1, 1, px);
    EXPECT_NE(tex, kNoTexture);
    EXPECT_EQ(ov->createTexture(0, 1, px), kNoTexture);
    t.w().runFrame(0.016f);  // the list starts empty each frame
    ov->drawQuad(tex, {0, 0, 10, 10}, {0, 0, 1, 1}, Color::white(), 2);
    ov->drawQuad(kNoTexture, {5, 5, 10, 10}, {0, 0, 1, 1}, Color::black(), 1);
    ov->drawQuad(tex, {9, 9, 1, 1}, {0, 0, 1, 1}, Color::white(), 2);
    t.rs->finishFrame();
    ASSERT_EQ(t.null().overlay().size(), 3u);
    // Sent with orders 2, 1, 2 and sorted to 1, 2, 2; the two equal ones keep their submission
    // order, x 0 before x 9.
    EXPECT_EQ(t.null().overlay()[0].order, 1);
    EXPECT_EQ(t.null().overlay()[1].screenRect.x, 0);
    EXPECT_EQ(t.null().overlay()[2].screenRect.x, 9);
    EXPECT_EQ(ov->quads().size(), 3u);
    EXPECT_EQ(ov->screenSize(), Vec2(160, 90));
    const std::uint8_t px2[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // The handle outlives a change of size, here from 1 x 1 to 2 x 1.
    EXPECT_TRUE(ov->updateTexture(tex, 2, 1, px2));
    EXPECT_EQ(ov->texture(tex)->width(), 2);
    ov->destroyTexture(tex);
    EXPECT_FALSE(ov->texture(tex));
    EXPECT_FALSE(ov->updateTexture(tex, 2, 1, px2));
    t.w().runFrame(0.016f);
    EXPECT_TRUE(ov->quads().empty());

    std::string err;
    auto red = t.w().assets().load<Sprite>("sprites/colors#red", err);
    TextureId sheet = ov->textureFor(red->texture);
    EXPECT_EQ(ov->textureFor(red->texture), sheet);  // one handle per texture
    EXPECT_EQ(ov->texture(sheet), red->texture);
    // Gives up the overlay's handle, not the shared texture, and a later textureFor hands out a
    // different handle.
    ov->destroyTexture(sheet);
    EXPECT_TRUE(red->texture->width() == 16);  // the sprite keeps its picture
    EXPECT_NE(ov->textureFor(red->texture), sheet);
}

TEST(Sprite, ShippedSheetsLoadWithTheirPictures) {
    RenderWorld t;
    auto content = std::filesystem::path(BRAMKO_SOURCE_DIR) / "content";
    t.w().assets().setContentRoot(content);
    int sheets = 0;
    for (auto& f : std::filesystem::directory_iterator(content / "sprites")) {
        std::string name = f.path().filename().string();
        if (!name.ends_with(".sprite.json")) continue;
        std::string err;
        // ".sprite.json" has 12 characters; "colors.sprite.json" has 18, which leaves "colors".
        auto sheet = t.w().assets().load<SpriteSheet>("sprites/" + name.substr(0, name.size() - 12), err);
        ASSERT_TRUE(sheet) << err;
        // A sheet loads even when its picture is missing, so success alone proves too little.
        EXPECT_FALSE(sheet->missingPicture) << name;
        for (auto& [frame, fr] : sheet->frames) {
            EXPECT_LE(fr.rect.xMax(), float(sheet->texture->width())) << name << " " << frame;
            EXPECT_LE(fr.rect.yMax(), float(sheet->texture->height())) << name << " " << frame;
        }
        ++sheets;
    }
    // Without this, a folder with no sheets would pass.
    EXPECT_GT(sheets, 0);
}
