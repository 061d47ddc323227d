/*
 * Connects the UI to the engine: registerTypes makes the component types known to a registry, and
 * install gives a world its UiSystem and a way to load fonts.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSizing.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void registerTypes(Registry& r) {
    registerUiRect(r);
    registerCanvas(r);
    registerCanvasSizing(r);
    registerUiGroup(r);
    registerHorizontalLayout(r);
    registerGraphic(r);
    registerText(r);
    registerImage(r);
    registerOutline(r);
    registerSelectable(r);
    registerButton(r);
    registerToggle(r);
    registerSlider(r);
    registerDropdown(r);
    registerPointerEvents(r);
    registerHoldButton(r);
}

void install(World& w, bool headless) {
    (void)headless;  // headless runs lay out, hit-test and measure text exactly like the window
    // The system's constructor takes in canvases and hold buttons the world already has, so
    // installing after they were created still works.
    w.addSubsystem(std::make_unique<UiSystem>(w));
    // A font loader that is already registered stays in place and is not replaced.
    if (!w.assets().hasLoader(typeid(Font)))
        w.assets().addLoader(typeid(Font), "font", [](AssetStore&, const std::string& path, std::string&) {
            // Every name loads; the fonts map decides (and reports) what an unknown one shows as.
            auto f = std::make_shared<Font>();
            // No file is opened here: the font merely carries the requested name in both fields,
            // and the error string stays untouched because loading cannot fail.
            f->name = path;
            f->path = path;
            return std::shared_ptr<Asset>(f);
        });
}

}  // namespace engine::ui
