/*
 * Tracks sprite renderers and cameras, tells behaviours when their object comes into or leaves
 * view, and gives the backend sorted quads for each camera. A registered renderer is either on the
 * moving list, checked in every lateFrame, or filed as still in a grid and checked again when the
 * views change. In a frame, pollInput empties the overlay, lateFrame updates visibility, render
 * draws the cameras and finishFrame adds the overlay. Screen size and sorting layers are read from
 * the project on first use.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/data/SceneReader.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenEffect.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::render {

namespace {

// Seconds after which the passes' clock starts again, so a float keeps it precise.
constexpr double kPassTimeWrap = 3600.0;

Color32 toColor32(Color c) {
    // Adding 0.5 rounds to nearest instead of cutting off: 0.5 becomes 127.5 + 0.5 = 128, and 1.0
    // gives 255.5, stored as 255.
    auto b = [](float v) { return std::uint8_t(clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

// Each axis falls back on its own when it is absent, not a number or below 1: a width of 1920 with
// a height of 0 gives 1920x720.
Vec2 settingsScreenSize(const World& w) {
    const Json& raw = w.project().raw;
    Vec2 s{1280, 720};
    if (raw.is_object() && raw.contains("screen") && raw["screen"].is_object()) {
        const Json& j = raw["screen"];
        if (j.contains("width") && j["width"].is_number() && j["width"].get<float>() >= 1)
            s.x = j["width"].get<float>();
        if (j.contains("height") && j["height"].is_number() && j["height"].get<float>() >= 1)
            s.y = j["height"].get<float>();
    }
    return s;
}

RenderSystem::RenderSystem(World& world, std::unique_ptr<Backend> backend)
    : world_(world), backend_(std::move(backend)), overlay_(world) {}

RenderSystem::~RenderSystem() = default;

void RenderSystem::setBackend(std::unique_ptr<Backend> backend) {
    // A null backend is ignored because the other methods use backend_ without checking it.
    if (backend) backend_ = std::move(backend);
}

Vec2 RenderSystem::screenSize() const {
    // The size given to setScreenSize wins once both sides are positive; until then the project's
    // size is used.
    if (screenW_ > 0 && screenH_ > 0) return {float(screenW_), float(screenH_)};
    loadSettings();
    return settingsScreen_;
}

void RenderSystem::setScreenSize(int width, int height) {
    screenW_ = width;
    screenH_ = height;
}

void RenderSystem::loadSettings() const {
    if (settingsLoaded_) return;
    settingsLoaded_ = true;
    settingsScreen_ = settingsScreenSize(world_);
    // Starts from the defaults, so a missing section or a rejected list still leaves one layer,
    // "Default", and layers_ is not empty.
    RenderSettings settings;
    if (auto section = data::projectSection(world_.project(), "render")) {
        data::Diagnostics diag;
        readRenderSection(*section, settings, diag);
        data::logSectionProblems(diag);
    }
    layers_ = settings.sortingLayers;
}

void RenderSystem::reloadSettings() {
    settingsLoaded_ = false;
    // Forgetting the warned names lets a layer that is still unknown after the reload be reported
    // once more.
    warnedLayers_.clear();
}

const std::vector<std::string>& RenderSystem::sortingLayers() const {
    loadSettings();
    return layers_;
}

// Returns the position from back to front. An unknown name maps to layer 0 and is logged once, not
// at each lookup.
int RenderSystem::sortingLayerIndex(std::string_view name) const {
    loadSettings();
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i] == name) return int(i);
    if (std::find(warnedLayers_.begin(), warnedLayers_.end(), name) == warnedLayers_.end()) {
        warnedLayers_.emplace_back(name);
        log::warn(
            "sorting layer '{}' is not in project.json \"render\".\"sortingLayers\"; drawing it in '{}'",
            name, layers_[0]);
    }
    return 0;
}

// slot_ is the renderer's index in renderers_ and also marks it as registered, so adding it twice
// does nothing. New renderers start on the moving list.
void RenderSystem::addRenderer(SpriteRenderer& r) {
    if (r.slot_ >= 0) return;
    r.slot_ = int(renderers_.size());
    r.serial_ = nextSerial_++;
    r.system_ = this;
    renderers_.push_back(&r);
    addMoving(r);
}

void RenderSystem::addCamera(Camera& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) != cameras_.end()) return;
    // Cameras and renderers draw serials from one counter, which gives each a unique number for
    // breaking ties when sorting.
    c.serial = nextSerial_++;
    cameras_.push_back(&c);
}

void RenderSystem::componentDestroyed(World&, Component& c) {
    if (auto* r = dynamic_cast<SpriteRenderer*>(&c)) {
        if (r->slot_ >= 0 && size_t(r->slot_) < renderers_.size() && renderers_[size_t(r->slot_)] == r) {
            // Removes in constant time by moving the last renderer into the gap; its slot_ must
            // follow or its own removal would look in the wrong place.
            SpriteRenderer* last = renderers_.back();
            renderers_[size_t(r->slot_)] = last;
            last->slot_ = r->slot_;
            renderers_.pop_back();
        }
        // The renderer must also leave whichever of the two lists holds it, or a dangling pointer
        // would remain there.
        if (r->still_)
            unsettle(*r);
        else
            removeMoving(*r);
        r->slot_ = -1;
        r->system_ = nullptr;
    } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
        std::erase(cameras_, cam);
    }
}

void RenderSystem::rendererChanged(SpriteRenderer& r) {
    if (r.slot_ < 0) return;
    // The cells of a still renderer were chosen from its old bounds, so it returns to the moving
    // list and has to earn its place in the grid again.
    if (r.still_) {
        unsettle(r);
        addMoving(r);
    }
    r.quietFrames_ = 0;
}

void RenderSystem::addMoving(SpriteRenderer& r) {
    if (r.movingSlot_ >= 0) return;
    r.movingSlot_ = int(moving_.size());
    r.quietFrames_ = 0;
    r.seenVersion_ = 0;
    moving_.push_back(&r);
}

// Swaps the last entry into the gap, as componentDestroyed does, which is why checkMoving walks
// the list from the end.
void RenderSystem::removeMoving(SpriteRenderer& r) {
    if (r.movingSlot_ < 0) return;
    SpriteRenderer* last = moving_.back();
    moving_[size_t(r.movingSlot_)] = last;
    last->movingSlot_ = r.movingSlot_;
    moving_.pop_back();
    r.movingSlot_ = -1;
}

std::uint64_t RenderSystem::cellKey(int x, int y) {
    // Packs x in the upper half and y in the lower. Going through uint32 first keeps a negative y
    // from spreading its sign bits over x: (-1, 2) becomes 0xFFFFFFFF00000002.
    return (std::uint64_t(std::uint32_t(x)) << 32) | std::uint32_t(y);
}

namespace {

int cellOf(float v) {
    // Clamped so far-off coordinates stay in range; views and sprites out there share the edge cells.
    float c = std::floor(v / RenderSystem::kGridCellSize);
    // The limits also keep a later x1 - x0 + 1 within int: at most 2,000,000,001.
    return int(std::clamp(c, -1.0e9f, 1.0e9f));
}

// Both end cells count, so a rectangle reaching from column 2 to 4 and row 0 to 1 covers 3 * 2 = 6
// cells. The product is formed in 64 bits because it can exceed int.
std::int64_t cellsCovering(const Rect& v) {
    return (std::int64_t(cellOf(v.xMax())) - cellOf(v.x) + 1) *
           (std::int64_t(cellOf(v.yMax())) - cellOf(v.y) + 1);
}

}  // namespace

// Files the renderer in every cell its bounds touch and remembers that cell range for unsettle.
void RenderSystem::settle(SpriteRenderer& r) {
    const Rect b = r.bounds();
    const int x0 = cellOf(b.x), x1 = cellOf(b.xMax()), y0 = cellOf(b.y), y1 = cellOf(b.yMax());
    if (std::int64_t(x1 - x0 + 1) * std::int64_t(y1 - y0 + 1) > kMaxCellsPerSprite) {
        // With the count back at zero, settling is tried again only after another kSettleFrames
        // quiet frames.
        r.quietFrames_ = 0;  // too big for the grid: stays on the every-frame list
        return;
    }
    removeMoving(r);
    r.cellX0_ = x0;
    r.cellX1_ = x1;
    r.cellY0_ = y0;
    r.cellY1_ = y1;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) grid_[cellKey(x, y)].push_back(&r);
    r.still_ = true;
    ++stillCount_;
    r.watch_.owner = &r;
    r.transform().watch(r.watch_);
}

void RenderSystem::unsettle(SpriteRenderer& r) {
    // Uses the remembered range, not the current bounds, because the renderer may have moved or
    // changed size since it was filed.
    for (int x = r.cellX0_; x <= r.cellX1_; ++x)
        for (int y = r.cellY0_; y <= r.cellY1_; ++y) {
            auto it = grid_.find(cellKey(x, y));
            if (it == grid_.end()) continue;
            auto& list = it->second;
            auto at = std::find(list.begin(), list.end(), &r);
            if (at == list.end()) continue;
            *at = list.back();
            // An emptied cell keeps its entry in grid_, so it still counts in the size that
            // checkStill and gatherInView compare against.
            list.pop_back();
        }
    // Leaves an empty range behind, so no cell is named that no longer holds the renderer.
    r.cellX1_ = r.cellX0_ - 1;
    r.still_ = false;
    --stillCount_;
    r.transform().unwatch(r.watch_);
}

void RenderSystem::pollInput(World&) { overlay_.beginFrame(); }

// Fills active_ and views_ in step, so index i means the same camera in both; render relies on
// this. Lower depth comes first. lateFrame and render each call it, because the behaviours
// notified in between can move or disable cameras.
void RenderSystem::activeCameras() {
    active_.clear();
    for (Camera* c : cameras_)
        if (c->enabledInHierarchy()) active_.push_back(c);
    // Serials are unique, so this order is total and a plain sort keeps it (stable_sort would allocate
    // a buffer every frame).
    std::sort(active_.begin(), active_.end(), [](Camera* a, Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->serial < b->serial;
    });
    views_.clear();
    for (Camera* c : active_) views_.push_back({c->viewRect(), c->cullingMask});
}

// A stretched renderer fills whatever view shows its layer, so it needs no sprite or bounds test
// here. Colour is not looked at: a fully transparent sprite still counts as visible, although
// render skips it.
bool RenderSystem::seen(SpriteRenderer& r) const {
    if (!r.enabledInHierarchy() || !(r.sprite_ || r.drawMode_ == DrawMode::StretchToView)) return false;
    const int layerBit = 1 << r.gameObject().layer();
    if (r.drawMode_ == DrawMode::StretchToView) {
        for (const CameraView& v : views_)
            if (v.mask & layerBit) return true;
        return false;
    }
    const Rect b = r.bounds();
    for (const CameraView& v : views_)
        if ((v.mask & layerBit) && v.view.overlaps(b)) return true;
    return false;
}

void RenderSystem::check(SpriteRenderer& r) {
    // The stamp marks the renderer as done for this pass, so one filed in several cells is tested
    // once.
    r.checkedInPass_ = visibilityPass_;
    const bool now = seen(r);
    if (now == r.visible_) return;
    r.visible_ = now;
    r.changedInPass_ = visibilityPass_;
    changedNow_.push_back(&r);
}

void RenderSystem::checkMoving() {
    // Backwards: settling takes a renderer off this list by swapping in the last one.
    for (size_t i = moving_.size(); i-- > 0;) {
        SpriteRenderer& r = *moving_[i];
        // Checked before it may settle, so its visibility is up to date when it goes into the
        // grid.
        check(r);
        // Other draw modes stay on the moving list and are checked every frame.
        if (r.drawMode_ != DrawMode::Simple) continue;
        const std::uint64_t v = r.transform().version();
        if (v != r.seenVersion_) {
            // Any new transform version restarts the count, so only an unbroken run of
            // kSettleFrames unchanged frames leads to settling.
            r.seenVersion_ = v;
            r.quietFrames_ = 0;
        } else if (++r.quietFrames_ >= kSettleFrames) {
            settle(r);
        }
    }
}

// Checks the still sprites in the cells of area, except cells wholly inside both rectangles. Say a
// view spans columns 0.5 to 9.5 and moves to 1.5 to 10.5: in rows well inside both, columns 2 to 8
// are skipped. The call for the new view looks at 1, 9 and 10, and the call for the old one at 0,
// 1 and 9.
void RenderSystem::checkStillCells(const Rect& area, const Rect& keep) {
    const int x0 = cellOf(area.x), x1 = cellOf(area.xMax()), y0 = cellOf(area.y), y1 = cellOf(area.yMax());
    for (int x = x0; x <= x1; ++x) {
        const float cx = float(x) * kGridCellSize;
        for (int y = y0; y <= y1; ++y) {
            const float cy = float(y) * kGridCellSize;
            // A sprite filed in a cell that lies inside both views overlaps both: nothing changes for it.
            const Rect cell{cx, cy, kGridCellSize, kGridCellSize};
            auto inside = [&](const Rect& v) {
                return v.x <= cell.x && cell.xMax() <= v.xMax() && v.y <= cell.y && cell.yMax() <= v.yMax();
            };
            if (inside(area) && inside(keep)) continue;
            auto it = grid_.find(cellKey(x, y));
            if (it == grid_.end()) continue;
            for (SpriteRenderer* r : it->second)
                if (r->checkedInPass_ != visibilityPass_) check(*r);
        }
    }
}

void RenderSystem::checkStill() {
    if (stillCount_ == 0) return;
    // Compares the number of views and their masks by position, not the cameras themselves;
    // another camera with the same mask is handled like a view that moved.
    bool sameCameras = views_.size() == lastViews_.size();
    for (size_t i = 0; sameCameras && i < views_.size(); ++i)
        sameCameras = views_[i].mask == lastViews_[i].mask;
    std::int64_t cells = 0;
    for (size_t i = 0; sameCameras && i < views_.size(); ++i) {
        if (views_[i].view == lastViews_[i].view) continue;
        // Counts the old and new cells of each moved view. Two rectangles of 30 cells cost 60, so
        // with 50 cells in the grid the plain walk over all renderers is taken instead.
        cells += cellsCovering(views_[i].view) + cellsCovering(lastViews_[i].view);
    }
    if (!sameCameras || cells > std::int64_t(grid_.size())) {
        // Cameras came, went or changed their layers (or a view swept more cells than are filed):
        // every still renderer is checked.
        for (SpriteRenderer* r : renderers_)
            if (r->still_ && r->checkedInPass_ != visibilityPass_) check(*r);
        return;
    }
    // Only the cells a view entered or left.
    for (size_t i = 0; i < views_.size(); ++i) {
        if (views_[i].view == lastViews_[i].view) continue;
        checkStillCells(views_[i].view, lastViews_[i].view);
        checkStillCells(lastViews_[i].view, views_[i].view);
    }
}

void RenderSystem::lateFrame(World&) {
    // The views must be current before any check, and the new pass number must be set before the
    // first stamp.
    activeCameras();
    ++visibilityPass_;
    changedNow_.clear();
    checkMoving();
    checkStill();
    // Saved before the moments run, so the next frame compares against the views that these checks
    // really used.
    lastViews_ = views_;
    deliverMoments();
}

void RenderSystem::deliverMoments() {
    // In the order of the list of every renderer, as the moments have always come.
    std::sort(changedNow_.begin(), changedNow_.end(),
              [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->slot_ < b->slot_; });
    changed_.clear();
    // Handlers can destroy renderers, so the raw pointers are exchanged for references that are
    // tested for null before use.
    for (SpriteRenderer* r : changedNow_) changed_.emplace_back(r);
    changedNow_.clear();
    // The moments follow the union of an object's renderers: visible when the first one comes into
    // view, invisible when the last one leaves. One moment per object and frame.
    for (size_t i = 0; i < changed_.size(); ++i) {
        SpriteRenderer* r = changed_[i].get();
        if (!r) continue;
        GameObject& o = r->gameObject();
        bool done = false;
        // Skips an object already handled through an earlier renderer in the list.
        for (size_t j = 0; j < i && !done; ++j)
            if (SpriteRenderer* e = changed_[j].get(); e && &e->gameObject() == &o) done = true;
        if (done) continue;
        bool before = false, now = false;
        for (auto& c : o.components())
            if (auto* other = c->is<SpriteRenderer>() ? static_cast<SpriteRenderer*>(c.get()) : nullptr) {
                const bool changed = other->changedInPass_ == visibilityPass_;
                // A renderer that changed in this pass had the opposite state before it. If A
                // stays visible while B leaves, before and now are both true and nothing is sent;
                // if both leave together, before is true and now false, and the object gets one
                // invisible moment.
                before |= changed ? !other->visible_ : other->visible_;
                now |= other->visible_;
            }
        if (before != now) notify(o, now);
    }
    changed_.clear();
}

void RenderSystem::notify(GameObject& o, bool visible) {
    // The behaviours are collected first because a handler may add or remove components while the
    // moments are going out; those gone by their turn are skipped.
    receivers_.clear();
    for (auto& c : o.components())
        if (c->isBehaviour() && !c->destroyPending())
            receivers_.emplace_back(static_cast<Behaviour*>(c.get()));
    for (auto& ref : receivers_) {
        Behaviour* b = ref.get();
        if (!b) continue;
        if (visible)
            world_.guarded(*b, "became visible", [&] { b->onBecameVisible(); });
        else
            world_.guarded(*b, "became invisible", [&] { b->onBecameInvisible(); });
    }
    receivers_.clear();
}

void RenderSystem::gatherInView(const Rect& view) {
    // The moving renderers and the still ones filed in the view's cells; the draw order comes from
    // sorting, not from this list.
    inView_.clear();
    if (cellsCovering(view) > std::int64_t(grid_.size())) {
        // A view covering more cells than the grid holds is cheaper to serve from the full list;
        // render tests each renderer against the view anyway.
        inView_.assign(renderers_.begin(), renderers_.end());
        return;
    }
    // Each camera gathers under its own number, so a sprite filed in four cells is added once per
    // camera yet can appear for several cameras. Moving renderers are not in the grid and need no
    // stamp.
    ++gatherPass_;
    inView_.assign(moving_.begin(), moving_.end());
    const int x0 = cellOf(view.x), x1 = cellOf(view.xMax()), y0 = cellOf(view.y), y1 = cellOf(view.yMax());
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            auto it = grid_.find(cellKey(x, y));
            if (it == grid_.end()) continue;
            for (SpriteRenderer* r : it->second)
                if (r->gatheredInPass_ != gatherPass_) {
                    r->gatheredInPass_ = gatherPass_;
                    inView_.push_back(r);
                }
        }
}

void RenderSystem::render(World&) {
    Vec2 screen = screenSize();
    // Comes before the early return, so a backend that wants no draw lists still starts its frame
    // and clears the last one.
    backend_->beginFrame(int(screen.x), int(screen.y));
    if (!backend_->wantsDrawLists()) return;
    activeCameras();
    for (size_t ci = 0; ci < active_.size(); ++ci) {
        Camera* cam = active_[ci];
        const Rect view = views_[ci].view;
        const Vec3 camPos = cam->transform().position();
        items_.clear();
        corners_.clear();
        gatherInView(view);
        for (SpriteRenderer* r : inView_) {
            if (!r->enabledInHierarchy() || !r->sprite_ || r->color.a <= 0) continue;
            if (!(cam->cullingMask & (1 << r->gameObject().layer()))) continue;
            std::array<Vec2, 4> c{};
            if (r->drawMode_ == DrawMode::StretchToView) {
                // The corners run from the smallest x and y around the view. Swapping them below
                // mirrors the picture while the quad still covers the same area.
                c = {Vec2{view.x, view.y}, Vec2{view.xMax(), view.y}, Vec2{view.xMax(), view.yMax()},
                     Vec2{view.x, view.yMax()}};
                if (r->flipX_) {
                    std::swap(c[0], c[1]);
                    std::swap(c[2], c[3]);
                }
                if (r->flipY_) {
                    std::swap(c[0], c[3]);
                    std::swap(c[1], c[2]);
                }
            } else {
                // Candidates share a cell with the view or are moving, which does not yet mean
                // they overlap it.
                if (!view.overlaps(r->bounds())) continue;
                r->worldCorners(c.data());
            }
            // Each item stores the index its corners are about to get, so sorting moves the items
            // while corners_ stays in place.
            items_.push_back({r->sortingLayerIndex(), r->sortingOrder, r->transform().position().z,
                              r->sprite_->texture ? r->sprite_->texture->id() : 0u, r->serial_, r,
                              std::uint32_t(corners_.size())});
            corners_.push_back(c);
        }
        // Sorting layer, order in layer, then farther first; equal places group by texture so they batch.
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;
            if (a.texture != b.texture) return a.texture < b.texture;
            // The unique serial settles all remaining ties; without it std::sort could order equal
            // items differently between frames and they would flicker.
            return a.serial < b.serial;
        });
        quads_.clear();
        for (const Item& it : items_) {
            SpriteRenderer& r = *it.r;
            SpriteQuad q;
            q.texture = r.sprite_->texture.get();
            q.uv = r.sprite_->uv;
            q.color = toColor32(r.color);
            q.renderer = r.instanceId();
            for (int k = 0; k < 4; ++k) q.corners[k] = corners_[it.corners][size_t(k)];
            quads_.push_back(q);
        }
        effects_.clear();
        // Effects are passed on in the order of the camera object's components, leaving out those
        // that do not run now.
        for (auto& c : cam->gameObject().components())
            if (auto* e = c->is<ScreenEffect>() ? static_cast<ScreenEffect*>(c.get()) : nullptr;
                e && e->runs())
                effects_.push_back(e);
        CameraPass pass;
        pass.pixelRect = cam->pixelRect();
        pass.center = camPos.xy();
        pass.halfExtent = cam->halfExtent();
        pass.clear = cam->clear;
        pass.clearColor = cam->clearColor;
        pass.quads = quads_;
        pass.effects = effects_;
        pass.camera = cam->instanceId();
        // The wrap is taken in double before narrowing to float: 7325.5 seconds becomes 125.5.
        pass.time = float(std::fmod(world_.time().realTime, kPassTimeWrap));
        backend_->drawCamera(pass);
    }
}

// Must follow render, because the overlay belongs over the finished cameras. It runs even when
// render returned early, so a backend without draw lists still gets its overlay call and the end
// of its frame.
void RenderSystem::finishFrame() {
    backend_->drawOverlay(overlay_.sortedQuads(), overlay_);
    backend_->endFrame();
}

bool RenderSystem::screenshot(const std::string& file, std::string& error) {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    // A backend without pixels, such as the null one, returns false here and no file is written.
    if (!backend_->readPixels(px, w, h)) {
        error = "no picture to save in " + file + ": this run draws nothing (headless)";
        return false;
    }
    return writePng(file, w, h, px, error);
}

}  // namespace engine::render
