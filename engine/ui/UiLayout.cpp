/*
 * Walks every top-level canvas from its root down and gives each active object a rectangle in
 * canvas units and one in screen pixels. For each canvas, traverse has beginCanvas fill a Frame,
 * then visit recurses with it, handing an object's controls and graphics to visitComponents and
 * the children of a horizontal layout to visitRow. The same walk serves layout alone and drawing,
 * so both rebuild the hit list. Shown dropdowns are set aside on the way and handled once their
 * canvas's tree is done.
 */
#include "engine/ui/UiLayout.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSizing.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

namespace engine::ui {

namespace {

bool isNested(const Canvas& c) {
    // Starts at the parent, so the canvas's own component does not count as an enclosing one.
    for (Transform* p = c.transform().parent(); p; p = p->parent())
        if (p->gameObject().getComponent<Canvas>()) return true;
    return false;
}

}  // namespace

Rect CanvasMapping::operator()(const Rect& u) const {
    // The y axis flips here, so the top edge in units becomes the rectangle's origin: with scale 2
    // and a screen 600 high, {10, 20, 100, 30} becomes {20, 500, 200, 60}.
    if (!world)
        return {u.x * scale, screenHeight - (u.y + u.height) * scale, u.width * scale, u.height * scale};
    // Only two opposite corners are projected. The minimum and absolute difference below give a
    // positive size whichever corner lands further left or higher, and a failed projection of
    // either gives an empty rectangle.
    Vec2 a, b;
    bool ok = (*worldToScreen)(world->transformPoint(Vec3{u.x * worldScale, u.y * worldScale, 0}), a);
    ok = (*worldToScreen)(world->transformPoint(Vec3{u.xMax() * worldScale, u.yMax() * worldScale, 0}), b) &&
         ok;
    if (!ok) return Rect{};
    return Rect{std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// ---------------------------------------------------------------- the registry of canvases

void UiSystem::addCanvas(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

void UiSystem::removeCanvas(Canvas& c) { std::erase(canvases_, &c); }

// Top-level canvases by drawing order (a stable insertion sort: few canvases, and no allocation).
void UiSystem::sortRoots() {
    roots_.clear();
    // A nested canvas is reached by visit as part of its ancestor's tree; listing it here too
    // would lay it out and draw it twice.
    for (Canvas* c : canvases_)
        if (!isNested(*c)) roots_.push_back(c);
    // Only a strictly greater order moves a canvas back, so equal ones keep the order they were
    // added: 2, 0, 2 becomes 0, 2, 2 with the first 2 still first.
    for (size_t i = 1; i < roots_.size(); ++i)
        for (size_t j = i; j > 0 && roots_[j - 1]->sortingOrder > roots_[j]->sortingOrder; --j)
            std::swap(roots_[j - 1], roots_[j]);
}

// ---------------------------------------------------------------- the pass

void UiSystem::traverse(bool draw) {
    useContentFonts();
    hits_.clear();
    rects_.clear();
    lists_.clear();
    sortRoots();
    Vec2 screen = screenSize();
    for (Canvas* c : roots_) {
        Frame f;
        f.draw = draw;
        f.screen = screen;
        Rect canvasRect;
        // A canvas that cannot be shown leaves no rectangles and no hits for this pass.
        if (!beginCanvas(*c, f, canvasRect)) continue;
        c->scale_ = f.scale;
        // A canvas drawn through a camera goes into that camera's picture, under its passes.
        if (draw)
            painter_->setCamera(c->renderMode == RenderMode::Camera && c->camera ? c->camera->instanceId()
                                                                                 : 0);
        // lists_ collects over all canvases, so this marks where the current one's dropdowns
        // begin; they must be handled while its Frame is still at hand.
        size_t firstList = lists_.size();
        visit(c->gameObject(), &canvasRect, canvasRect, f);
        for (size_t i = firstList; i < lists_.size(); ++i) drawList(*lists_[i].first, lists_[i].second, f);
    }
    // Quads sent after the pass would otherwise still belong to the last canvas's camera.
    if (draw) painter_->setCamera(0);
}

// How c's units reach the screen; false when it cannot be shown.
bool UiSystem::beginCanvas(Canvas& c, Frame& f, Rect& canvasRect) {
    if (c.renderMode != RenderMode::World) {
        auto* sizing = c.gameObject().getComponent<CanvasSizing>();
        float s = sizing ? sizing->scaleFor(f.screen) : 1;
        // Written as a negation so that NaN is caught as well as zero and negatives; the divisions
        // below need a positive, finite scale. A 1920x1080 screen at scale 1.5 gives a canvas of
        // 1280x720 units.
        if (!(s > 0) || !std::isfinite(s)) s = 1;
        f.scale = s;
        f.toScreen = {s, f.screen.y};
        canvasRect = {0, 0, f.screen.x / s, f.screen.y / s};
        return true;
    }
    if (!worldToScreen_) {
        if (!warnedWorldCanvas_)
            log::warn("ui: world canvas on '{}' is not shown: no world-to-screen conversion is wired",
                      c.gameObject().path());
        warnedWorldCanvas_ = true;
        return false;
    }
    UiRect* r = c.gameObject().getComponent<UiRect>();
    Vec2 size = r ? r->sizeDelta : Vec2{100, 100};
    Vec2 pivot = r ? r->pivot : Vec2{0.5f, 0.5f};
    // The transform's origin sits at the pivot: a size of 100x100 with the pivot in the middle
    // gives {-50, -50, 100, 100}.
    canvasRect = {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    f.toScreen = {1, 0, &c.transform(), c.worldScale, &worldToScreen_};
    Rect probe = f.toScreen(canvasRect);
    // A world canvas has no fixed scale, so it is measured from the projected width: 100 units
    // covering 250 pixels give 2.5. It is 0 when the projection fails.
    f.scale = canvasRect.width > 0 ? probe.width / canvasRect.width : 1;
    return true;
}

void UiSystem::visit(GameObject& o, const Rect* forced, const Rect& parent, Frame& f) {
    if (!o.activeInHierarchy()) return;
    UiRect* ur = o.getComponent<UiRect>();
    Vec3 sc = o.transform().localScale();
    // A forced rectangle, given to a canvas root or a child of a row, overrides the object's own
    // anchors. An object without a UiRect hands its parent's rectangle on to its children.
    Rect r = forced ? *forced : (ur ? ur->layout(parent, {sc.x, sc.y}) : parent);
    Rect sr = f.toScreen(r);
    if (ur) {
        ur->rect_ = r;
        ur->screen_ = sr;
    }
    rects_.emplace_back(&o, sr);
    // The Frame is shared by the whole walk, so these values are put back at the end; otherwise a
    // group would also affect its later siblings.
    float alpha = f.alpha;
    bool inter = f.interactable, blocks = f.blocks;
    if (auto* g = o.getComponent<UiGroup>()) {
        // Opacities multiply, so 0.5 inside 0.5 gives 0.25. The two switches are and-ed: an inner
        // group cannot turn back on what an outer one turned off.
        f.alpha *= clamp01(g->alpha);
        f.interactable = f.interactable && g->interactable;
        f.blocks = f.blocks && g->blocksRaycasts;
    }
    visitComponents(o, sr, f);
    if (auto* hl = o.getComponent<HorizontalLayout>())
        visitRow(o, *hl, r, f);
    else
        for (Transform* t : o.transform().children()) visit(t->gameObject(), nullptr, r, f);
    f.alpha = alpha;
    f.interactable = inter;
    f.blocks = blocks;
}

// What o's own controls and graphics take from the pass: the group's interactability, drawing, hits.
void UiSystem::visitComponents(GameObject& o, const Rect& screen, Frame& f) {
    for (auto& c : o.components()) {
        if (c->destroyPending()) continue;
        if (c->is<Selectable>()) static_cast<Selectable*>(c.get())->groupInteractable_ = f.interactable;
        if (!c->is<Graphic>()) continue;
        auto* g = static_cast<Graphic*>(c.get());
        if (!g->enabledInHierarchy()) continue;
        if (f.draw) drawGraphic(*g, screen, f);
        // Recorded with or without drawing, and even when the graphic lets the pointer through,
        // which the flag tells.
        hits_.push_back({&o, screen, f.blocks && g->raycastTarget, nullptr, -1});
    }
    if (auto* d = o.getComponent<Dropdown>(); d && d->isShown() && d->enabledInHierarchy())
        lists_.emplace_back(d, screen);
}

// The active children of a horizontal layout, side by side. The scratch lists are stacks, since rows
// nest: this row's part begins at `first` and is given back at the end.
void UiSystem::visitRow(GameObject& o, const HorizontalLayout& hl, const Rect& r, Frame& f) {
    size_t first = rowSizes_.size();
    for (Transform* t : o.transform().children()) {
        if (!t->gameObject().activeInHierarchy()) continue;
        UiRect* kr = t->gameObject().getComponent<UiRect>();
        Vec3 ks = t->localScale();
        // A child without a UiRect counts as zero-sized but keeps its slot, because the second
        // loop below matches children to rectangles by position alone and must skip exactly the
        // same ones.
        Vec2 s = kr ? kr->sizeDelta : Vec2{};
        rowSizes_.push_back({s.x * ks.x, s.y * ks.y});
    }
    size_t n = rowSizes_.size() - first;
    // A row nested in this one starts past this part: if this row holds slots 0 to 2, the nested
    // one begins at 3.
    rowRects_.resize(first + n);
    hl.place(r, std::span<const Vec2>(rowSizes_).subspan(first, n),
             std::span<Rect>(rowRects_).subspan(first, n));
    size_t i = first;
    for (Transform* t : o.transform().children()) {
        if (!t->gameObject().activeInHierarchy()) continue;
        Rect placed = rowRects_[i++];  // a copy: the nested rows below may grow the list
        visit(t->gameObject(), &placed, r, f);
    }
    rowSizes_.resize(first);
    rowRects_.resize(first);
}

void UiSystem::updateLayout() { traverse(false); }

bool UiSystem::screenRectOf(const GameObject& o, Rect& out) const {
    // Answers from the last pass, so an object that was inactive then, or under no shown canvas,
    // is not found.
    for (auto& [object, rect] : rects_)
        if (object == &o) {
            out = rect;
            return true;
        }
    return false;
}

}  // namespace engine::ui
