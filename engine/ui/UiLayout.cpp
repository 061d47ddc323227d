#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSizing.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Fill.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

void UiSystem::traverse(bool draw) {
    useContentFonts();
    hits_.clear();
    rects_.clear();
    Vec2 screen = screenSize();
    std::vector<Canvas*> roots;
    for (Canvas* c : world_.findAll<Canvas>()) {
        Transform* p = c->transform().parent();
        bool nested = false;
        for (; p && !nested; p = p->parent()) nested = p->gameObject().getComponent<Canvas>() != nullptr;
        if (!nested) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots) {
        Frame f;
        f.draw = draw;
        f.screen = screen;
        Rect canvasRect;
        if (c->renderMode == RenderMode::World) {
            if (!worldToScreen_) {
                if (!warnedWorldCanvas_)
                    log::warn("ui: world canvas on '{}' is not shown: no world-to-screen conversion is wired",
                              c->gameObject().path());
                warnedWorldCanvas_ = true;
                continue;
            }
            UiRect* r = c->gameObject().getComponent<UiRect>();
            Vec2 size = r ? r->sizeDelta : Vec2{100, 100};
            Vec2 pivot = r ? r->pivot : Vec2{0.5f, 0.5f};
            canvasRect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
            Transform* t = &c->transform();
            float ws = c->worldScale;
            auto conv = [this, t, ws](Rect u) {
                Vec2 a, b;
                bool ok = worldToScreen_(t->transformPoint(Vec3{u.x * ws, u.y * ws, 0}), a);
                ok = worldToScreen_(t->transformPoint(Vec3{u.xMax() * ws, u.yMax() * ws, 0}), b) && ok;
                if (!ok) return Rect{};
                return Rect{std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x),
                            std::fabs(b.y - a.y)};
            };
            f.toScreen = conv;
            Rect probe = conv(canvasRect);
            f.scale = canvasRect.width > 0 ? probe.width / canvasRect.width : 1;
        } else {
            auto* scaler = c->gameObject().getComponent<CanvasSizing>();
            float s = scaler ? scaler->scaleFor(screen) : 1;
            if (!(s > 0) || !std::isfinite(s)) s = 1;
            f.scale = s;
            canvasRect = {0, 0, screen.x / s, screen.y / s};
            f.toScreen = [s, screen](Rect u) {
                return Rect{u.x * s, screen.y - (u.y + u.height) * s, u.width * s, u.height * s};
            };
        }
        c->scale_ = f.scale;
        visit(c->gameObject(), &canvasRect, canvasRect, f);
        for (auto& [d, r] : f.lists) drawList(*d, r, f);
    }
}

void UiSystem::visit(GameObject& o, const Rect* forced, const Rect& parent, Frame& f) {
    if (!o.activeInHierarchy()) return;
    UiRect* ur = o.getComponent<UiRect>();
    Vec3 sc = o.transform().localScale;
    Rect r = forced ? *forced : (ur ? ur->layout(parent, {sc.x, sc.y}) : parent);
    Rect sr = f.toScreen(r);
    if (ur) {
        ur->rect_ = r;
        ur->screen_ = sr;
    }
    rects_[&o] = sr;
    float alpha = f.alpha;
    bool inter = f.interactable, blocks = f.blocks;
    if (auto* g = o.getComponent<UiGroup>()) {
        f.alpha *= clamp01(g->alpha);
        f.interactable = f.interactable && g->interactable;
        f.blocks = f.blocks && g->blocksRaycasts;
    }
    for (Selectable* s : o.getComponents<Selectable>()) s->groupInteractable_ = f.interactable;
    for (Graphic* g : o.getComponents<Graphic>()) {
        if (!g->enabledInHierarchy()) continue;
        if (f.draw) drawGraphic(*g, sr, f);
        hits_.push_back({&o, sr, f.blocks && g->raycastTarget, nullptr, -1});
    }
    if (auto* d = o.getComponent<Dropdown>(); d && d->isShown() && d->enabledInHierarchy())
        f.lists.emplace_back(d, sr);
    std::vector<GameObject*> kids;
    for (Transform* t : o.transform().children())
        if (t->gameObject().activeInHierarchy()) kids.push_back(&t->gameObject());
    if (auto* hl = o.getComponent<HorizontalLayout>()) {
        std::vector<Vec2> sizes;
        for (GameObject* k : kids) {
            UiRect* kr = k->getComponent<UiRect>();
            Vec3 ks = k->transform().localScale;
            Vec2 s = kr ? kr->sizeDelta : Vec2{};
            sizes.push_back({s.x * ks.x, s.y * ks.y});
        }
        auto placed = hl->place(r, sizes);
        for (size_t i = 0; i < kids.size(); ++i) visit(*kids[i], &placed[i], r, f);
    } else {
        for (GameObject* k : kids) visit(*k, nullptr, r, f);
    }
    f.alpha = alpha;
    f.interactable = inter;
    f.blocks = blocks;
}

void UiSystem::updateLayout() { traverse(false); }

bool UiSystem::screenRectOf(const GameObject& o, Rect& out) const {
    auto it = rects_.find(&o);
    if (it == rects_.end()) return false;
    out = it->second;
    return true;
}

}  // namespace engine::ui
