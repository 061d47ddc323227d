#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/HoldButton.h"

namespace engine::ui {

namespace {

constexpr std::int64_t kTextKeepFrames = 300;  // a text unused this long gives its texture back

}  // namespace

// Canvases and hold buttons switched on before this system came are taken in now; later ones
// register themselves.
UiSystem::UiSystem(World& world) : world_(world), painter_(std::make_unique<NullPainter>()) {
    for (Canvas* c : world_.findAll<Canvas>()) addCanvas(*c);
    for (HoldButton* b : world_.findAll<HoldButton>()) addHoldButton(*b);
}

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

// ---------------------------------------------------------------- hold buttons

void UiSystem::addHoldButton(HoldButton& b) {
    if (std::find(holdButtons_.begin(), holdButtons_.end(), &b) == holdButtons_.end())
        holdButtons_.push_back(&b);
}

void UiSystem::removeHoldButton(HoldButton& b) {
    auto it = std::find(holdButtons_.begin(), holdButtons_.end(), &b);
    if (it == holdButtons_.end()) return;
    if (holdButtonsWalking_ > 0)
        *it = nullptr;  // the walk below is indexing this list
    else
        holdButtons_.erase(it);
}

bool UiSystem::keysHold(const HoldButton& b) const {
    if (!isHeld_) return false;
    for (const std::string& k : b.keys)
        if (isHeld_(k)) return true;
    return false;
}

// A button's moments may switch others (or itself) on or off, or destroy them: those that leave are
// nulled during the walk, and those that come are driven from the next frame.
void UiSystem::pollInput(World&) {
    ++holdButtonsWalking_;
    const size_t n = holdButtons_.size();
    for (size_t i = 0; i < n; ++i) {
        HoldButton* b = holdButtons_[i];
        if (!b) continue;
        bool any = keysHold(*b);
        world_.guarded(*b, "hold button", [&] { b->update(any); });
    }
    if (--holdButtonsWalking_ == 0) std::erase(holdButtons_, nullptr);
}

void UiSystem::componentDestroyed(World&, Component& c) {
    if (auto* canvas = dynamic_cast<Canvas*>(&c)) removeCanvas(*canvas);
    if (auto* b = dynamic_cast<HoldButton*>(&c)) removeHoldButton(*b);
}

}  // namespace engine::ui
