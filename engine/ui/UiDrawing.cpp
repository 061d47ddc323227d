/*
 * Draws texts, images and dropdown lists as textured quads through the painter. Each graphic gets
 * its texture from a cache, its colours from paintOf, and goes out through emit, which adds the
 * outline copies. Lists call quad directly and also record a hit area for each item. The running
 * order_ counter gives later quads a higher drawing order, so the sequence of calls decides what
 * covers what.
 */
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Fill.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// Image entries without a picture share white_, so it is skipped in the loop and destroyed once
// afterwards. Clearing the caches makes later draws create their textures anew.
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

// Returns null for an empty text or one that could not be rendered. The failure is cached as an
// entry without a texture, so it is not tried again on every draw.
const UiSystem::TextEntry* UiSystem::textTexture(const std::string& text, const TextStyle& style,
                                                 float wrap) {
    if (text.empty()) return nullptr;
    std::string& key = textKey_;  // reused: a text already made costs no allocation
    key.clear();
    // The separator keeps neighbouring fields apart: size 1 with wrap 23 must not match size 12
    // with wrap 3. Only the horizontal alignment is in the key, since the vertical one just moves
    // the finished block in drawText. Wrap widths of 100.2 and 100.4 both round to 100 and share
    // an entry.
    fmt::format_to(std::back_inserter(key), "{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", text, style.font, style.size,
                   int(std::lround(wrap)), int(anchorX(style.alignment) * 2), style.lineSpacing);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextEntry e;
        TextImage img;
        if (fonts_.render(text, style, wrap, img)) {
            e.texture = painter_->createTexture(img.width, img.height, img.rgba.data());
            e.width = img.width;
            e.height = img.height;
        }
        it = texts_.emplace(key, e).first;
    }
    it->second.used = world_.time().frameCount;
    return it->second.texture ? &it->second : nullptr;
}

// A missing or malformed picture is cached under its path with the white texture, so the warning
// appears once and not on every draw.
const UiSystem::ImageEntry& UiSystem::imageTexture(const std::string& path) {
    auto it = images_.find(path);
    if (it != images_.end()) return it->second;
    ImageEntry e;
    ImageData d;
    // The buffer must hold four bytes per pixel, or createTexture would read past its end. The
    // product is taken in size_t because large sides could overflow an int.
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

namespace {

// Fits a picture's aspect inside s, centred.
Rect keepAspect(const Rect& s, float aspect) {
    // A square picture in 200 by 100 is limited by height: it becomes 100 by 100, moved right by
    // 50. In 100 by 200 it is limited by width and moved down by 50.
    if (s.width / s.height > aspect) {
        float w = s.height * aspect;
        return {s.x + (s.width - w) / 2, s.y, w, s.height};
    }
    float h = s.width / aspect;
    return {s.x, s.y + (s.height - h) / 2, s.width, h};
}

}  // namespace

// The colours of a graphic, its outline's (when it has one switched on) and the outline's offset.
UiSystem::Paint UiSystem::paintOf(const Graphic& g, const Frame& f) const {
    Paint p;
    p.color = g.color;
    p.color.a *= f.alpha;
    const Outline* outline = g.gameObject().getComponent<Outline>();
    if (!outline || !outline->enabledInHierarchy()) return p;
    p.outlined = true;
    p.outline = outline->effectColor;
    // With useGraphicAlpha, an effect opacity of 0.5, a graphic at 0.5 and a frame at 0.5 give
    // 0.125.
    p.outline.a *= f.alpha * (outline->useGraphicAlpha ? g.color.a : 1);
    // The default distance (1, -1) at scale 2 becomes (2, 2): right and down on screen.
    p.offset = {outline->effectDistance.x * f.scale,
                -outline->effectDistance.y * f.scale};  // y down on screen
    return p;
}

// One quad of a graphic: its outline's four copies below it, all at one drawing order.
void UiSystem::emit(TextureId t, const Rect& s, const Rect& uv, const Paint& p) {
    // The copies share the quad's order, so they must be submitted before it to lie beneath. They
    // use the same texture and uv, which gives the outline the shape of the glyphs or picture.
    int order = order_++;
    if (p.outlined) {
        Vec2 od = p.offset;
        const Vec2 offs[4] = {{od.x, od.y}, {od.x, -od.y}, {-od.x, od.y}, {-od.x, -od.y}};
        for (Vec2 o : offs) quad(t, {s.x + o.x, s.y + o.y, s.width, s.height}, uv, p.outline, order);
    }
    quad(t, s, uv, p.color, order);
}

// A graphic that is neither a text nor an image draws nothing here.
void UiSystem::drawGraphic(Graphic& g, const Rect& screen, Frame& f) {
    if (g.is<Text>()) return drawText(static_cast<Text&>(g), screen, f);
    if (g.is<Image>()) return drawImage(static_cast<Image&>(g), screen, f);
}

void UiSystem::drawText(Text& t, const Rect& screen, Frame& f) {
    // The font is rendered at its final pixel size, at least 1, so the texture is drawn unscaled.
    TextStyle st{t.fontName(), std::max(1, int(std::lround(float(t.fontSize) * f.scale))), t.alignment,
                 t.lineSpacing};
    const TextEntry* e = textTexture(t.text, st, t.wrap ? screen.width : 0);
    if (!e) return;
    // Rounding puts the texture on whole pixels. A text 41 wide centred in 100 from x 10 would
    // start at 39.5 and is moved to 40.
    float x = std::round(screen.x + (screen.width - float(e->width)) * anchorX(t.alignment));
    float y = std::round(screen.y + (screen.height - float(e->height)) * anchorYDown(t.alignment));
    emit(e->texture, {x, y, float(e->width), float(e->height)}, {0, 0, 1, 1}, paintOf(t, f));
}

void UiSystem::drawImage(Image& im, const Rect& screen, Frame& f) {
    TextureId tex = white();
    Rect uv{0, 0, 1, 1};
    Rect s = screen;
    if (!im.sprite.empty()) {
        const ImageEntry& e = imageTexture(im.sprite);
        tex = e.texture;
        uv = e.uv;
        // The aspect is that of the part uv selects: half the width of a 200 by 100 texture counts
        // as square. The size tests keep zero out of the divisions.
        if (im.preserveAspect && e.width > 0 && e.height > 0 && s.width > 0 && s.height > 0)
            s = keepAspect(s, (float(e.width) * uv.width) / (float(e.height) * uv.height));
    }
    Paint p = paintOf(im, f);
    if (im.type != ImageType::Filled) return emit(tex, s, uv, p);
    // The fill cuts the rectangle after the aspect fit, so an amount of 0.5 is half of the visible
    // picture. Each piece gets its own drawing order.
    fillQuads(s, uv, im.fillMethod, im.fillOrigin, im.fillAmount(), im.fillClockwise, fill_);
    for (auto& q : fill_) emit(tex, q.screen, q.uv, p);
}

void UiSystem::drawList(Dropdown& d, const Rect& r, Frame& f) {
    float itemH = d.itemHeight > 0 ? d.itemHeight * f.scale : r.height;
    int n = int(d.options.size());
    float total = itemH * float(n);
    float top = r.yMax();
    // Upwards is chosen only if the whole list fits there. On a screen 600 high, a 200 high list
    // for a box from 500 to 540 would end at 740, so it starts at 300. If neither side has room,
    // it stays below.
    if (top + total > f.screen.y && r.y - total >= 0) top = r.y - total;  // no room below: open upwards
    Rect all{r.x, top, r.width, total};
    int base = order_++;
    if (f.draw)
        quad(white(), all, {0, 0, 1, 1},
             {d.listColor.r, d.listColor.g, d.listColor.b, d.listColor.a * f.alpha}, base);
    for (int i = 0; i < n; ++i) {
        Rect item{r.x, top + itemH * float(i), r.width, itemH};
        // Recorded even when f.draw is off, so the items still take presses. The dropdown and
        // index let the pointer code match the release to the item pressed.
        hits_.push_back({&d.gameObject(), item, true, &d, i});
        if (!f.draw) continue;
        // The current choice is highlighted, and so is an item under any known pointer, mouse or
        // touch.
        bool hot = i == d.value();
        for (auto& p : pointers_)
            if (item.contains(p.pos)) hot = true;
        if (hot) quad(white(), item, {0, 0, 1, 1}, d.highlightColor, order_++);
        float x = std::round(item.x + 10 * f.scale);
        if (const std::string& pic = d.options[size_t(i)].image; !pic.empty()) {
            const ImageEntry& im = imageTexture(pic);
            // The picture is a square of 80% of the item's height. At scale 1 a 20 high item gives
            // a side of 16, and the text moves from 10 to 32 past the item's left edge.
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

}  // namespace engine::ui
