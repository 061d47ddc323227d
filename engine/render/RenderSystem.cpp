#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/data/SceneReader.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenEffect.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::render {

namespace {

Color32 toColor32(Color c) {
    auto b = [](float v) { return std::uint8_t(clamp01(v) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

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
    if (backend) backend_ = std::move(backend);
}

Vec2 RenderSystem::screenSize() const {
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
    warnedLayers_.clear();
}

const std::vector<std::string>& RenderSystem::sortingLayers() const {
    loadSettings();
    return layers_;
}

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

void RenderSystem::addRenderer(SpriteRenderer& r) {
    if (r.slot >= 0) return;
    r.slot = int(renderers_.size());
    r.serial = nextSerial_++;
    renderers_.push_back(&r);
}

void RenderSystem::addCamera(Camera& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) != cameras_.end()) return;
    c.serial = nextSerial_++;
    cameras_.push_back(&c);
}

void RenderSystem::componentDestroyed(World&, Component& c) {
    if (auto* r = dynamic_cast<SpriteRenderer*>(&c)) {
        if (r->slot >= 0 && size_t(r->slot) < renderers_.size() && renderers_[size_t(r->slot)] == r) {
            SpriteRenderer* last = renderers_.back();
            renderers_[size_t(r->slot)] = last;
            last->slot = r->slot;
            renderers_.pop_back();
        }
        r->slot = -1;
    } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
        std::erase(cameras_, cam);
    }
}

void RenderSystem::pollInput(World&) { overlay_.beginFrame(); }

void RenderSystem::activeCameras() {
    active_.clear();
    for (Camera* c : cameras_)
        if (c->enabledInHierarchy()) active_.push_back(c);
    std::stable_sort(active_.begin(), active_.end(), [](Camera* a, Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->serial < b->serial;
    });
    views_.clear();
    for (Camera* c : active_) views_.push_back(c->viewRect());
}

void RenderSystem::lateFrame(World&) {
    activeCameras();
    changed_.clear();
    ++visibilityPass_;
    for (SpriteRenderer* r : renderers_) {
        bool now = false;
        if (r->enabledInHierarchy() && (r->sprite || r->drawMode == DrawMode::StretchToView)) {
            const int layerBit = 1 << r->gameObject().layer();
            if (r->drawMode == DrawMode::StretchToView) {
                for (Camera* c : active_)
                    if (c->cullingMask & layerBit) now = true;
            } else {
                Rect b = r->bounds();
                for (size_t i = 0; i < active_.size() && !now; ++i)
                    now = (active_[i]->cullingMask & layerBit) && views_[i].overlaps(b);
            }
        }
        if (now != r->visible) {
            r->visible = now;
            r->changedInPass = visibilityPass_;
            changed_.emplace_back(r);
        }
    }
    // The moments follow the union of an object's renderers: visible when the first one comes into
    // view, invisible when the last one leaves. One moment per object and frame.
    for (size_t i = 0; i < changed_.size(); ++i) {
        SpriteRenderer* r = changed_[i].get();
        if (!r) continue;
        GameObject& o = r->gameObject();
        bool done = false;
        for (size_t j = 0; j < i && !done; ++j)
            if (SpriteRenderer* e = changed_[j].get(); e && &e->gameObject() == &o) done = true;
        if (done) continue;
        bool before = false, now = false;
        for (auto& c : o.components())
            if (auto* other = dynamic_cast<SpriteRenderer*>(c.get())) {
                const bool changed = other->changedInPass == visibilityPass_;
                before |= changed ? !other->visible : other->visible;
                now |= other->visible;
            }
        if (before != now) notify(o, now);
    }
    changed_.clear();
}

void RenderSystem::notify(GameObject& o, bool visible) {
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

void RenderSystem::render(World&) {
    Vec2 screen = screenSize();
    backend_->beginFrame(int(screen.x), int(screen.y));
    if (!backend_->wantsDrawLists()) return;
    activeCameras();
    for (size_t ci = 0; ci < active_.size(); ++ci) {
        Camera* cam = active_[ci];
        const Rect view = views_[ci];
        const Vec3 camPos = cam->transform().position();
        items_.clear();
        corners_.clear();
        for (SpriteRenderer* r : renderers_) {
            if (!r->enabledInHierarchy() || !r->sprite || r->color.a <= 0) continue;
            if (!(cam->cullingMask & (1 << r->gameObject().layer()))) continue;
            std::array<Vec2, 4> c{};
            if (r->drawMode == DrawMode::StretchToView) {
                c = {Vec2{view.x, view.y}, Vec2{view.xMax(), view.y}, Vec2{view.xMax(), view.yMax()},
                     Vec2{view.x, view.yMax()}};
                if (r->flipX) {
                    std::swap(c[0], c[1]);
                    std::swap(c[2], c[3]);
                }
                if (r->flipY) {
                    std::swap(c[0], c[3]);
                    std::swap(c[1], c[2]);
                }
            } else {
                r->worldCorners(c.data());
                float minX = std::min({c[0].x, c[1].x, c[2].x, c[3].x}),
                      maxX = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
                float minY = std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
                      maxY = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
                if (!view.overlaps({minX, minY, maxX - minX, maxY - minY})) continue;
            }
            items_.push_back({r->sortingLayerIndex(), r->sortingOrder, r->transform().position().z,
                              r->sprite->texture ? r->sprite->texture->id() : 0u, r->serial, r,
                              std::uint32_t(corners_.size())});
            corners_.push_back(c);
        }
        // Sorting layer, order in layer, then farther first; equal places group by texture so they batch.
        std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.layer != b.layer) return a.layer < b.layer;
            if (a.order != b.order) return a.order < b.order;
            if (a.z != b.z) return a.z > b.z;
            if (a.texture != b.texture) return a.texture < b.texture;
            return a.serial < b.serial;
        });
        quads_.clear();
        for (const Item& it : items_) {
            SpriteRenderer& r = *it.r;
            SpriteQuad q;
            q.texture = r.sprite->texture.get();
            q.uv = r.sprite->uv;
            q.color = toColor32(r.color);
            q.renderer = r.instanceId();
            for (int k = 0; k < 4; ++k) q.corners[k] = corners_[it.corners][size_t(k)];
            quads_.push_back(q);
        }
        effects_.clear();
        for (auto& c : cam->gameObject().components())
            if (auto* e = dynamic_cast<ScreenEffect*>(c.get()); e && e->runs()) effects_.push_back(e);
        CameraPass pass;
        pass.pixelRect = cam->pixelRect();
        pass.center = camPos.xy();
        pass.halfExtent = cam->halfExtent();
        pass.clear = cam->clear;
        pass.clearColor = cam->clearColor;
        pass.quads = quads_;
        pass.effects = effects_;
        backend_->drawCamera(pass);
    }
}

void RenderSystem::finishFrame() {
    backend_->drawOverlay(overlay_.sortedQuads(), overlay_);
    backend_->endFrame();
}

bool RenderSystem::screenshot(const std::string& file, std::string& error) {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    if (!backend_->readPixels(px, w, h)) {
        error = "no picture to save in " + file + ": this run draws nothing (headless)";
        return false;
    }
    return writePng(file, w, h, px, error);
}

}  // namespace engine::render
