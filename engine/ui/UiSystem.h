#pragma once
// The UI subsystem: lays out every canvas, routes pointer events to the controls under them (topmost
// first, groups that let the pointer through skipped), drives the hold buttons from keys, and draws
// canvases and the immediate-mode GUI through a UiPainter.
//
// Wiring (done by the program): a painter that puts quads on screen, the screen size, the held-name
// query for keys / gamepad buttons / axis directions, the picture source for images, and for world
// canvases the world-to-screen conversion. Pointer events come in through pointer(); a scripted click
// on an object through click().

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Fill.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class Canvas;
class Dropdown;
class Graphic;
class HoldButton;
class HorizontalLayout;
class Image;
class Text;

/// Pixels of a picture for an image.
struct ImageData {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  ///< width*height*4, rows top to bottom
    Rect uv{0, 0, 1, 1};             ///< the part of the pixels that is the picture
};

/// The look of an immediate-mode GUI element.
struct GuiStyle {
    int fontSize = 14;  ///< GUI units
    Color textColor = Color::white();
    Anchor alignment = Anchor::UpperLeft;
    Color background = Color::clear();
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    bool wordWrap = false;
    std::string font = "default";
};

struct GuiSkin {
    GuiStyle box, label, button;
    GuiSkin();
};

/// Pointer id of scripted clicks.
inline constexpr int kScriptPointer = -2;
/// Drawing order of the GUI pass: above every canvas.
inline constexpr int kGuiOrderBase = 1 << 24;

class UiSystem : public Subsystem {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;

    /// The current world's UI system, or null.
    static UiSystem* of(World* w);

    // ---- wiring
    /// Replaces the painter (textures made with the old one are released first). Null: a NullPainter.
    void setPainter(std::unique_ptr<UiPainter> p);
    UiPainter& painter() { return *painter_; }
    /// Screen size in pixels (default 1280 × 720); a source, when set, is asked each frame instead.
    void setScreenSize(Vec2 px) { screen_ = px; }
    void setScreenSizeSource(std::function<Vec2()> f) { screenSource_ = std::move(f); }
    Vec2 screenSize() const;
    /// Whether a key, gamepad button or axis direction ("Horizontal+") is held now.
    void setHeldQuery(std::function<bool(const std::string& name)> f) { isHeld_ = std::move(f); }
    /// Pixels for an image's picture path; false when there is no such picture.
    void setImageSource(std::function<bool(const std::string& path, ImageData& out)> f);
    /// World point to screen pixels (origin top-left); false when it is not in view. For world canvases.
    void setWorldToScreen(std::function<bool(Vec3 world, Vec2& screen)> f) { worldToScreen_ = std::move(f); }
    /// The fonts (from content/fonts/fonts.json unless a map file is set on them).
    FontLibrary& fonts() {
        useContentFonts();
        return fonts_;
    }

    // ---- pointer
    /// A pointer event in screen pixels; handled at once (enter / exit, down, drag, up, click).
    void pointer(const PointerEvent& e);
    /// Presses and releases the pointer at the centre of o's rectangle; true when the click reached o
    /// (or the control o belongs to).
    bool click(GameObject& o);
    /// The topmost object under a screen point that takes pointer hits, or null.
    GameObject* raycast(Vec2 screenPos);
    /// Lays every canvas out now (also done before each pointer event and each drawing).
    void updateLayout();
    /// The last laid-out rectangle of an object on a canvas, in screen pixels.
    bool screenRectOf(const GameObject& o, Rect& out) const;

    // ---- immediate-mode GUI (see Gui.h)
    GuiSkin& skin() { return skin_; }
    void setGuiMatrix(Vec2 scale, Vec2 translate);
    Rect guiToScreen(const Rect& r) const;
    void guiDraw(const Rect& guiRect, const std::string& text, const GuiStyle& style);
    bool guiClicked(const Rect& guiRect) const;
    Vec2 guiTextSize(const std::string& text, const GuiStyle& style);

    // ---- what the passes walk, kept by the components' own enable and disable moments
    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);
    void addHoldButton(HoldButton& b);
    void removeHoldButton(HoldButton& b);

    // ---- subsystem
    void pollInput(World&) override;
    void render(World&) override;
    void sceneSwitched(World&) override;
    void componentDestroyed(World&, Component& c) override;

private:
    struct Hit {
        Ref<GameObject> object;
        Rect screen;
        bool blocks = true;
        Ref<Dropdown> list;  // an item of a shown dropdown list
        int item = -1;
    };
    struct PointerState {
        int id = 0;
        Vec2 pos;
        std::vector<Ref<GameObject>> hovered;
        Ref<GameObject> pressed;
        Ref<Dropdown> listPressed;
        int listItem = -1;
        Vec2 downPos;
    };
    struct GuiEvent {
        PointerEvent::Phase phase;
        Vec2 pos, downPos;
        std::int64_t frame;
    };
    struct TextEntry {
        TextureId texture = kNoTexture;
        int width = 0, height = 0;
        std::int64_t used = 0;
    };
    struct ImageEntry {
        TextureId texture = kNoTexture;
        int width = 0, height = 0;
        Rect uv{0, 0, 1, 1};
    };
    struct Frame;

    void sortRoots();
    void traverse(bool draw);
    bool beginCanvas(Canvas& c, Frame& f, Rect& canvasRect);
    void visit(GameObject& o, const Rect* forced, const Rect& parent, Frame& f);
    void visitComponents(GameObject& o, const Rect& screen, Frame& f);
    void visitRow(GameObject& o, const HorizontalLayout& hl, const Rect& r, Frame& f);
    struct Paint {
        Color color;
        bool outlined = false;
        Color outline;
        Vec2 offset;  // the outline's, in pixels
    };
    Paint paintOf(const Graphic& g, const Frame& f) const;
    void emit(TextureId t, const Rect& s, const Rect& uv, const Paint& p);
    void drawGraphic(Graphic& g, const Rect& screen, Frame& f);
    void drawText(Text& t, const Rect& screen, Frame& f);
    void drawImage(Image& im, const Rect& screen, Frame& f);
    void drawList(Dropdown& d, const Rect& screen, Frame& f);
    void quad(TextureId t, Rect screen, Rect uv, Color c, int order);
    const TextEntry* textTexture(const std::string& text, const TextStyle& style, float wrap);
    const ImageEntry& imageTexture(const std::string& path);
    TextureId white();
    const Hit* hitAt(Vec2 p) const;
    PointerState& state(int id);
    void updateHover(PointerState& ps, const Hit* h, const PointerEvent& e);
    void pointerMove(const PointerEvent& e, const Hit* h);
    void pointerDown(const PointerEvent& e, const Hit* h);
    void pointerUp(const PointerEvent& e, const Hit* h);
    bool closeShownLists(const Hit* h);
    bool keysHold(const HoldButton& b) const;
    void releaseTextures();
    void useContentFonts();

    World& world_;
    std::unique_ptr<UiPainter> painter_;
    FontLibrary fonts_;
    bool fontsMapSet_ = false;
    Vec2 screen_{1280, 720};
    std::function<Vec2()> screenSource_;
    std::function<bool(const std::string&)> isHeld_;
    std::function<bool(const std::string&, ImageData&)> imageSource_;
    std::function<bool(Vec3, Vec2&)> worldToScreen_;
    // Refilled by every pass; they keep their capacity, so a steady frame allocates nothing.
    std::vector<Canvas*> canvases_;  // switched on, nested ones included
    std::vector<Canvas*> roots_;     // the top-level ones by drawing order
    std::vector<HoldButton*> holdButtons_;
    int holdButtonsWalking_ = 0;  // while above 0, leaving buttons are nulled, not erased
    std::vector<Hit> hits_;
    std::vector<std::pair<const GameObject*, Rect>> rects_;
    std::vector<std::pair<Dropdown*, Rect>> lists_;
    std::vector<Vec2> rowSizes_;
    std::vector<Rect> rowRects_;
    std::vector<FillQuad> fill_;
    std::string textKey_;
    std::vector<PointerState> pointers_;
    std::vector<GuiEvent> guiEvents_;
    std::unordered_map<std::string, TextEntry> texts_;
    std::unordered_map<std::string, ImageEntry> images_;
    TextureId white_ = kNoTexture;
    int order_ = 0;
    int guiOrder_ = kGuiOrderBase;
    GuiSkin skin_;
    Vec2 guiScale_{1, 1}, guiTranslate_;
    bool warnedWorldCanvas_ = false;
};

}  // namespace engine::ui
