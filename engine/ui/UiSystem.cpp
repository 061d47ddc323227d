#include "engine/ui/UiSystem.h"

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
#include "engine/ui/UiRect.h"

namespace engine::ui {

namespace {

constexpr std::int64_t kTextKeepFrames = 300;  // a text unused this long gives its texture back

// Every behaviour on o that hears the pointer, as references (a handler may destroy another).
std::vector<Ref<Component>> handlersOn(const GameObject& o) {
    std::vector<Ref<Component>> out;
    for (auto& c : o.components())
        if (dynamic_cast<PointerHandler*>(c.get()) && c->enabledInHierarchy() && !c->destroyPending())
            out.emplace_back(c.get());
    return out;
}

bool hasHandler(const GameObject& o) { return !handlersOn(o).empty(); }

GameObject* pressTarget(GameObject* o) {
    for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent())
        if (hasHandler(t->gameObject())) return &t->gameObject();
    return nullptr;
}

template <class F>
void dispatch(GameObject* o, F&& f) {
    if (!o) return;
    for (auto& ref : handlersOn(*o)) {
        Component* c = ref.get();
        if (!c) continue;
        auto* h = dynamic_cast<PointerHandler*>(c);
        c->world().guarded(*c, "pointer event", [&] { f(*h); });
    }
}

}  // namespace

GuiSkin::GuiSkin() {
    box.background = {0.1f, 0.1f, 0.1f, 0.75f};
    box.textColor = {0.9f, 0.9f, 0.9f, 1};
    box.alignment = Anchor::UpperCenter;
    box.paddingLeft = box.paddingRight = box.paddingTop = box.paddingBottom = 6;
    label.wordWrap = true;
    button.background = {0.3f, 0.3f, 0.3f, 0.9f};
    button.textColor = {0.95f, 0.95f, 0.95f, 1};
    button.alignment = Anchor::MiddleCenter;
    button.paddingLeft = button.paddingRight = button.paddingTop = button.paddingBottom = 6;
}

struct UiSystem::Frame {
    bool draw = false;
    float scale = 1;
    Vec2 screen;
    std::function<Rect(const Rect&)> toScreen;
    std::vector<std::pair<Dropdown*, Rect>> lists;
    // Carried down the hierarchy (saved and restored around each child).
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
};

UiSystem::UiSystem(World& world) : world_(world), painter_(std::make_unique<NullPainter>()) {}

// Textures are left to the painter: whatever backs it (the renderer's overlay) may already be gone
// when the world takes its subsystems down, and it frees its own textures anyway.
UiSystem::~UiSystem() = default;

// The content folder is known only once the program has installed its content, after this system
// was made; a map set by hand wins.
void UiSystem::useContentFonts() {
    if (fontsMapSet_) return;
    fontsMapSet_ = true;
    if (!fonts_.hasMapFile()) fonts_.setMapFile(world_.assets().contentRoot() / "fonts" / "fonts.json");
}

UiSystem* UiSystem::of(World* w) { return w ? w->subsystem<UiSystem>() : nullptr; }

void UiSystem::releaseTextures() {
    for (auto& [k, e] : texts_)
        if (e.texture) painter_->destroyTexture(e.texture);
    for (auto& [k, e] : images_)
        if (e.texture && e.texture != white_) painter_->destroyTexture(e.texture);
    if (white_) painter_->destroyTexture(white_);
    texts_.clear();
    images_.clear();
    white_ = kNoTexture;
}

void UiSystem::setPainter(std::unique_ptr<UiPainter> p) {
    releaseTextures();
    painter_ = p ? std::move(p) : std::make_unique<NullPainter>();
}

void UiSystem::setImageSource(std::function<bool(const std::string&, ImageData&)> f) {
    imageSource_ = std::move(f);
    for (auto& [k, e] : images_)
        if (e.texture && e.texture != white_) painter_->destroyTexture(e.texture);
    images_.clear();
}

Vec2 UiSystem::screenSize() const {
    Vec2 s = screenSource_ ? screenSource_() : screen_;
    if (!(s.x > 0) || !(s.y > 0)) return {1, 1};
    return s;
}

// ---------------------------------------------------------------- layout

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
    Vec3 sc = o.transform().localScale();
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
            Vec3 ks = k->transform().localScale();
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

// ---------------------------------------------------------------- drawing

void UiSystem::quad(TextureId t, Rect screen, Rect uv, Color c, int order) {
    if (c.a <= 0 || screen.width == 0 || screen.height == 0) return;
    painter_->drawQuad(t, screen, uv, c, order);
}

TextureId UiSystem::white() {
    if (!white_) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        white_ = painter_->createTexture(1, 1, px);
    }
    return white_;
}

const UiSystem::TextEntry* UiSystem::textTexture(const std::string& text, const TextStyle& style,
                                                 float wrap) {
    if (text.empty()) return nullptr;
    std::string key =
        fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", text, style.font, style.size, int(std::lround(wrap)),
                    int(anchorX(style.alignment) * 2), style.lineSpacing);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextEntry e;
        TextImage img;
        if (fonts_.render(text, style, wrap, img)) {
            e.texture = painter_->createTexture(img.width, img.height, img.rgba.data());
            e.width = img.width;
            e.height = img.height;
        }
        it = texts_.emplace(std::move(key), e).first;
    }
    it->second.used = world_.time().frameCount;
    return it->second.texture ? &it->second : nullptr;
}

const UiSystem::ImageEntry& UiSystem::imageTexture(const std::string& path) {
    auto it = images_.find(path);
    if (it != images_.end()) return it->second;
    ImageEntry e;
    ImageData d;
    if (imageSource_ && imageSource_(path, d) && d.width > 0 && d.height > 0 &&
        d.rgba.size() >= size_t(d.width) * size_t(d.height) * 4) {
        e.texture = painter_->createTexture(d.width, d.height, d.rgba.data());
        e.width = d.width;
        e.height = d.height;
        e.uv = d.uv;
    } else {
        log::warn("ui: no picture '{}' for an image; it shows as a plain rectangle", path);
        e.texture = white();
        e.width = e.height = 1;
    }
    return images_.emplace(path, e).first->second;
}

void UiSystem::drawGraphic(Graphic& g, const Rect& screen, Frame& f) {
    Color c = g.color;
    c.a *= f.alpha;
    Outline* outline = g.gameObject().getComponent<Outline>();
    if (outline && !outline->enabledInHierarchy()) outline = nullptr;
    Color oc;
    Vec2 od;
    if (outline) {
        oc = outline->effectColor;
        oc.a *= f.alpha * (outline->useGraphicAlpha ? g.color.a : 1);
        od = {outline->effectDistance.x * f.scale, -outline->effectDistance.y * f.scale};  // y down on screen
    }
    auto emit = [&](TextureId t, Rect s, Rect uv) {
        int order = order_++;
        if (outline) {
            const Vec2 offs[4] = {{od.x, od.y}, {od.x, -od.y}, {-od.x, od.y}, {-od.x, -od.y}};
            for (Vec2 o : offs) quad(t, {s.x + o.x, s.y + o.y, s.width, s.height}, uv, oc, order);
        }
        quad(t, s, uv, c, order);
    };
    if (auto* t = dynamic_cast<Text*>(&g)) {
        TextStyle st{t->fontName(), std::max(1, int(std::lround(float(t->fontSize) * f.scale))), t->alignment,
                     t->lineSpacing};
        const TextEntry* e = textTexture(t->text, st, t->wrap ? screen.width : 0);
        if (!e) return;
        float x = std::round(screen.x + (screen.width - float(e->width)) * anchorX(t->alignment));
        float y = std::round(screen.y + (screen.height - float(e->height)) * anchorYDown(t->alignment));
        emit(e->texture, {x, y, float(e->width), float(e->height)}, {0, 0, 1, 1});
        return;
    }
    if (auto* im = dynamic_cast<Image*>(&g)) {
        TextureId tex = white();
        Rect uv{0, 0, 1, 1};
        Rect s = screen;
        if (!im->sprite.empty()) {
            const ImageEntry& e = imageTexture(im->sprite);
            tex = e.texture;
            uv = e.uv;
            if (im->preserveAspect && e.width > 0 && e.height > 0 && s.width > 0 && s.height > 0) {
                float aspect = (float(e.width) * uv.width) / (float(e.height) * uv.height);
                if (s.width / s.height > aspect) {
                    float w = s.height * aspect;
                    s = {s.x + (s.width - w) / 2, s.y, w, s.height};
                } else {
                    float h = s.width / aspect;
                    s = {s.x, s.y + (s.height - h) / 2, s.width, h};
                }
            }
        }
        if (im->type == ImageType::Filled) {
            for (auto& q :
                 fillQuads(s, uv, im->fillMethod, im->fillOrigin, im->fillAmount(), im->fillClockwise))
                emit(tex, q.screen, q.uv);
        } else {
            emit(tex, s, uv);
        }
    }
}

void UiSystem::drawList(Dropdown& d, const Rect& r, Frame& f) {
    float itemH = d.itemHeight > 0 ? d.itemHeight * f.scale : r.height;
    int n = int(d.options.size());
    float total = itemH * float(n);
    float top = r.yMax();
    if (top + total > f.screen.y && r.y - total >= 0) top = r.y - total;  // no room below: open upwards
    Rect all{r.x, top, r.width, total};
    int base = order_++;
    if (f.draw)
        quad(white(), all, {0, 0, 1, 1},
             {d.listColor.r, d.listColor.g, d.listColor.b, d.listColor.a * f.alpha}, base);
    for (int i = 0; i < n; ++i) {
        Rect item{r.x, top + itemH * float(i), r.width, itemH};
        hits_.push_back({&d.gameObject(), item, true, &d, i});
        if (!f.draw) continue;
        bool hot = i == d.value();
        for (auto& p : pointers_)
            if (item.contains(p.pos)) hot = true;
        if (hot) quad(white(), item, {0, 0, 1, 1}, d.highlightColor, order_++);
        float x = std::round(item.x + 10 * f.scale);
        if (const std::string& pic = d.options[size_t(i)].image; !pic.empty()) {
            const ImageEntry& im = imageTexture(pic);
            float side = item.height * 0.8f;
            quad(im.texture, {x, item.y + (item.height - side) / 2, side, side}, im.uv, {1, 1, 1, f.alpha},
                 order_++);
            x += std::round(side + 6 * f.scale);
        }
        TextStyle st{"default", std::max(1, int(std::lround(float(d.itemFontSize) * f.scale))),
                     Anchor::MiddleLeft, 1};
        if (const TextEntry* e = textTexture(d.options[size_t(i)].text, st, 0)) {
            float y = std::round(item.y + (item.height - float(e->height)) / 2);
            Color c = d.itemTextColor;
            c.a *= f.alpha;
            quad(e->texture, {x, y, float(e->width), float(e->height)}, {0, 0, 1, 1}, c, order_++);
        }
    }
}

void UiSystem::render(World&) {
    if (auto* np = dynamic_cast<NullPainter*>(painter_.get())) np->clearQuads();
    order_ = 0;
    guiOrder_ = kGuiOrderBase;
    guiScale_ = {1, 1};
    guiTranslate_ = {};
    traverse(true);
    std::int64_t now = world_.time().frameCount;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (now - it->second.used > kTextKeepFrames) {
            if (it->second.texture) painter_->destroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---------------------------------------------------------------- pointer

const UiSystem::Hit* UiSystem::hitAt(Vec2 p) const {
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (it->blocks && it->object && it->screen.contains(p)) return &*it;
    return nullptr;
}

GameObject* UiSystem::raycast(Vec2 p) {
    updateLayout();
    const Hit* h = hitAt(p);
    return h ? h->object.get() : nullptr;
}

UiSystem::PointerState& UiSystem::state(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

void UiSystem::updateHover(PointerState& ps, const Hit* h, const PointerEvent& e) {
    std::vector<Ref<GameObject>> now;
    if (h && !h->list)
        for (Transform* t = h->object ? &h->object->transform() : nullptr; t; t = t->parent())
            if (hasHandler(t->gameObject())) now.emplace_back(&t->gameObject());
    auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* o) {
        return std::any_of(v.begin(), v.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
    };
    std::vector<Ref<GameObject>> before = std::move(ps.hovered);
    ps.hovered = now;
    for (auto& o : before)
        if (o && !contains(now, o.get())) dispatch(o.get(), [&](PointerHandler& hd) { hd.onPointerExit(e); });
    for (auto& o : now)
        if (o && !contains(before, o.get()))
            dispatch(o.get(), [&](PointerHandler& hd) { hd.onPointerEnter(e); });
}

void UiSystem::pointer(const PointerEvent& e) {
    updateLayout();
    PointerState* ps = &state(e.id);
    ps->pos = e.screenPos;
    if (e.phase == PointerEvent::Down) ps->downPos = e.screenPos;
    guiEvents_.push_back({e.phase, e.screenPos, ps->downPos, world_.time().frameCount});
    if (guiEvents_.size() > 64) guiEvents_.erase(guiEvents_.begin(), guiEvents_.begin() + 32);
    const Hit* h = hitAt(e.screenPos);
    Hit hit = h ? *h : Hit{};
    h = h ? &hit : nullptr;  // the list may change under the callbacks
    int id = e.id;
    auto again = [this, id]() -> PointerState& { return state(id); };  // callbacks may add pointers

    switch (e.phase) {
        case PointerEvent::Move:
            updateHover(*ps, h, e);
            if (GameObject* p = again().pressed.get())
                dispatch(p, [&](PointerHandler& hd) { hd.onPointerDrag(e); });
            return;
        case PointerEvent::Down: {
            updateHover(*ps, h, e);
            ps = &again();
            bool listOpen = false;
            for (Dropdown* d : world_.findAll<Dropdown>())
                if (d->isShown()) listOpen = true;
            if (listOpen && !(h && h->list)) {
                // A click outside a shown list closes it and goes no further.
                for (Dropdown* d : world_.findAll<Dropdown>()) d->hide();
                return;
            }
            if (h && h->list) {
                ps->listPressed = h->list;
                ps->listItem = h->item;
                return;
            }
            GameObject* target = h ? pressTarget(h->object.get()) : nullptr;
            ps->pressed = target;
            dispatch(target, [&](PointerHandler& hd) { hd.onPointerDown(e); });
            return;
        }
        case PointerEvent::Up:
        case PointerEvent::Cancel: {
            Ref<Dropdown> list = ps->listPressed;
            int item = ps->listItem;
            Ref<GameObject> pressed = ps->pressed;
            ps->listPressed.reset();
            ps->listItem = -1;
            ps->pressed.reset();
            if (Dropdown* d = list.get()) {
                if (e.phase == PointerEvent::Up && h && h->list == d && h->item == item) {
                    d->hide();
                    d->setValue(item);
                }
            } else if (GameObject* p = pressed.get()) {
                dispatch(p, [&](PointerHandler& hd) { hd.onPointerUp(e); });
                if (e.phase == PointerEvent::Up && h && pressed.get() &&
                    pressTarget(h->object.get()) == pressed.get())
                    dispatch(pressed.get(), [&](PointerHandler& hd) { hd.onPointerClick(e); });
            }
            if (id != kMousePointer) {
                // A finger (or a scripted click) that lifts is gone: it leaves whatever it was over.
                updateHover(again(), nullptr, e);
                std::erase_if(pointers_, [id](const PointerState& s) { return s.id == id; });
            } else if (e.phase == PointerEvent::Cancel) {
                updateHover(again(), nullptr, e);
            }
            return;
        }
    }
}

bool UiSystem::click(GameObject& o) {
    updateLayout();
    Rect r;
    if (!screenRectOf(o, r)) {
        log::warn("ui: cannot click '{}': it is not on an active canvas", o.path());
        return false;
    }
    Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    const Hit* h = hitAt(c);
    GameObject* target = h ? pressTarget(h->object.get()) : nullptr;
    bool reaches = false;
    for (Transform* t = &o.transform(); t && target; t = t->parent())
        if (&t->gameObject() == target) reaches = true;
    if (!reaches)
        log::warn("ui: a click on '{}' lands on {}", o.path(),
                  h && h->object ? "'" + h->object->path() + "'" : std::string("nothing that takes clicks"));
    Ref<GameObject> keep(&o);
    pointer({kScriptPointer, PointerEvent::Down, c});
    pointer({kScriptPointer, PointerEvent::Up, c});
    return reaches && keep;
}

void UiSystem::pollInput(World&) {
    for (HoldButton* b : world_.findAll<HoldButton>()) {
        bool any = false;
        if (isHeld_)
            for (const std::string& k : b->keys)
                if (isHeld_(k)) {
                    any = true;
                    break;
                }
        Ref<Component> keep(b);
        world_.guarded(*b, "hold button", [&] { b->update(any); });
        (void)keep;
    }
}

void UiSystem::sceneSwitched(World&) {
    // Presses do not carry over a scene change: whatever survived it (a hold button in the persistent
    // scene) is let go, so it does not stay held by a finger it will never hear again.
    std::vector<PointerState> old = std::move(pointers_);
    pointers_.clear();
    for (auto& ps : old) {
        PointerEvent e{ps.id, PointerEvent::Cancel, ps.pos};
        if (GameObject* p = ps.pressed.get()) dispatch(p, [&](PointerHandler& hd) { hd.onPointerUp(e); });
        for (auto& o : ps.hovered)
            if (o) dispatch(o.get(), [&](PointerHandler& hd) { hd.onPointerExit(e); });
    }
    pointers_.clear();
}

// ---------------------------------------------------------------- GUI pass

void UiSystem::setGuiMatrix(Vec2 scale, Vec2 translate) {
    guiScale_ = scale;
    guiTranslate_ = translate;
}

Rect UiSystem::guiToScreen(const Rect& r) const {
    return {r.x * guiScale_.x + guiTranslate_.x, r.y * guiScale_.y + guiTranslate_.y, r.width * guiScale_.x,
            r.height * guiScale_.y};
}

Vec2 UiSystem::guiTextSize(const std::string& text, const GuiStyle& s) {
    useContentFonts();
    Vec2 t = fonts_.measure(text, {s.font, std::max(1, s.fontSize), s.alignment, 1});
    return {t.x + s.paddingLeft + s.paddingRight, t.y + s.paddingTop + s.paddingBottom};
}

void UiSystem::guiDraw(const Rect& guiRect, const std::string& text, const GuiStyle& s) {
    Rect r = guiToScreen(guiRect);
    int order = guiOrder_++;
    if (s.background.a > 0) quad(white(), r, {0, 0, 1, 1}, s.background, order);
    float sy = std::fabs(guiScale_.y);
    Rect inner{r.x + s.paddingLeft * guiScale_.x, r.y + s.paddingTop * guiScale_.y,
               r.width - (s.paddingLeft + s.paddingRight) * guiScale_.x,
               r.height - (s.paddingTop + s.paddingBottom) * guiScale_.y};
    TextStyle st{s.font, std::max(1, int(std::lround(float(s.fontSize) * sy))), s.alignment, 1};
    if (const TextEntry* e = textTexture(text, st, s.wordWrap ? inner.width : 0)) {
        float x = std::round(inner.x + (inner.width - float(e->width)) * anchorX(s.alignment));
        float y = std::round(inner.y + (inner.height - float(e->height)) * anchorYDown(s.alignment));
        quad(e->texture, {x, y, float(e->width), float(e->height)}, {0, 0, 1, 1}, s.textColor, guiOrder_++);
    }
}

bool UiSystem::guiClicked(const Rect& guiRect) const {
    Rect r = guiToScreen(guiRect);
    for (const GuiEvent& e : guiEvents_)
        if (e.frame == world_.time().frameCount && e.phase == PointerEvent::Up && r.contains(e.pos) &&
            r.contains(e.downPos))
            return true;
    return false;
}

}  // namespace engine::ui
