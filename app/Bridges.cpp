/*
 * Joins engine modules by giving them callbacks that reach one another through the world. A
 * connect function looks up the module it hooks into and returns without effect when that is
 * missing, so the modules have to be installed first. After that, PointerBridge pushes the mouse
 * and touches to the UI on each input poll, while the other links run when a module calls them.
 * Callbacks that capture the world do so by reference, so it must outlive them.
 */
#include "app/Bridges.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiSystem.h"

namespace bramko {

namespace {

using engine::input::Input;
using engine::input::TouchPhase;
using engine::ui::PointerEvent;

// Input reports pixels from the bottom-left corner; the UI works from the top-left.
class PointerBridge final : public engine::Subsystem {
public:
    void pollInput(engine::World& w) override {
        Input* in = w.subsystem<Input>();
        auto* ui = w.subsystem<engine::ui::UiSystem>();
        if (!in || !ui) return;
        float height = ui->screenSize().y;
        // On a screen 720 high, a point 700 from the bottom becomes 20 from the top.
        auto toUi = [height](engine::Vec2 p) { return engine::Vec2{p.x, height - p.y}; };

        // The mouse device alone: a finger also works the game's mouse, and reaches the UI as a touch.
        engine::Vec2 mouse = toUi(in->realMousePosition());
        // The comparison is made in UI coordinates, so a change of screen height also counts as a
        // move. Move goes out ahead of the button events, so a press in the same frame finds the
        // pointer already in its new place.
        if (mouse != lastMouse_) {
            ui->pointer({engine::ui::kMousePointer, PointerEvent::Move, mouse});
            if (auto* p = engine::platform::Platform::of(w))
                p->noteCursorPosition({int(mouse.x), int(mouse.y)});
        }
        lastMouse_ = mouse;
        // Down is sent before Up, so a press and release seen in the same poll still arrive in the
        // order of a click.
        if (in->realMouseButtonDown(0)) ui->pointer({engine::ui::kMousePointer, PointerEvent::Down, mouse});
        if (in->realMouseButtonUp(0)) ui->pointer({engine::ui::kMousePointer, PointerEvent::Up, mouse});

        for (const engine::input::Touch& t : in->touches()) {
            PointerEvent e{t.id, PointerEvent::Move, toUi(t.position)};
            switch (t.phase) {
                case TouchPhase::Began: e.phase = PointerEvent::Down; break;
                case TouchPhase::Moved: e.phase = PointerEvent::Move; break;
                // This continue belongs to the for loop, not the switch: a resting finger skips
                // the pointer call below and sends nothing.
                case TouchPhase::Stationary: continue;
                case TouchPhase::Ended: e.phase = PointerEvent::Up; break;
                case TouchPhase::Canceled: e.phase = PointerEvent::Cancel; break;
            }
            // Touch ids start at 0; the mouse is -1 and scripted clicks -2, so they never meet.
            ui->pointer(e);
        }
    }

private:
    // Far off any real screen, so the first poll sees a difference and reports where the mouse is,
    // even when that is a corner at 0.
    engine::Vec2 lastMouse_{-1e9f, -1e9f};
};

// The UI's painter is the overlay's interface one to one.
class OverlayPainter final : public engine::ui::UiPainter {
public:
    // Holds the overlay by reference, so the overlay must live as long as the painter is in use.
    explicit OverlayPainter(engine::render::Overlay& o) : overlay_(o) {}
    engine::ui::TextureId createTexture(int w, int h, const std::uint8_t* rgba) override {
        return overlay_.createTexture(w, h, rgba);
    }
    void updateTexture(engine::ui::TextureId id, int w, int h, const std::uint8_t* rgba) override {
        overlay_.updateTexture(id, w, h, rgba);
    }
    void destroyTexture(engine::ui::TextureId id) override { overlay_.destroyTexture(id); }
    void drawQuad(engine::ui::TextureId t, engine::Rect screen, engine::Rect uv, engine::Color c,
                  int order) override {
        overlay_.drawQuad(t, screen, uv, c, order);
    }
    void setCamera(std::uint64_t cameraId) override { overlay_.setCamera(cameraId); }

private:
    engine::render::Overlay& overlay_;
};

}  // namespace

void connectUiToRender(engine::World& world) {
    auto* ui = world.subsystem<engine::ui::UiSystem>();
    engine::render::Overlay* ov = engine::render::overlay(world);
    if (!ui || !ov) return;
    ui->setPainter(std::make_unique<OverlayPainter>(*ov));
    // A callback rather than a number, so the size is read from the overlay at the moment the UI
    // asks.
    ui->setScreenSizeSource([ov] { return ov->screenSize(); });
    // The size and pixels handed over are those of the whole texture, so uv has to go with them to
    // say which part the sprite covers. When there is no sprite or texture, `out` is left as it
    // was and the result is false.
    ui->setImageSource([&world](const std::string& path, engine::ui::ImageData& out) {
        std::string error;
        auto sprite = world.assets().load<engine::render::Sprite>(path, error);
        if (!sprite || !sprite->texture) {
            engine::log::error("UI image '{}': {}", path, error);
            return false;
        }
        out.width = sprite->texture->width();
        out.height = sprite->texture->height();
        out.rgba = sprite->texture->pixels();
        out.uv = sprite->uv;
        return true;
    });
}

void connectInputToUi(engine::World& world) {
    Input* in = world.subsystem<Input>();
    auto* ui = world.subsystem<engine::ui::UiSystem>();
    if (!in || !ui) return;
    // Added after the input module, and subsystems poll in the order they were added, so the
    // bridge reads this frame's mouse and touches rather than the last frame's.
    world.addSubsystem(std::make_unique<PointerBridge>());
    // The pointer the game moves and clicks (the pad's cursor) is the mouse to the input and the UI.
    if (auto* p = engine::platform::Platform::of(world)) {
        // The platform's cursor counts y from the top and the input module from the bottom, so
        // this flips it the other way from PointerBridge: 20 on a screen 720 high goes in as 700.
        auto toInput = [&world](engine::platform::CursorPoint at) {
            auto* u = world.subsystem<engine::ui::UiSystem>();
            float height = u ? u->screenSize().y : 0;
            return engine::Json{{"x", float(at.x)}, {"y", height - float(at.y)}};
        };
        engine::platform::PointerSink sink;
        sink.moved = [&world, toInput](engine::platform::CursorPoint at) {
            std::string error;
            if (Input* i = world.subsystem<Input>();
                i && !i->feedScripted("mouse", {{"mouse", toInput(at)}}, "", error))
                engine::log::error("pointer: {}", error);
        };
        // The event carries its own position along with the button, so a click does not depend on
        // a move having come before it. The sink returns nothing, so a refused event can just be
        // logged.
        sink.leftButton = [&world, toInput](engine::platform::CursorPoint at, bool down) {
            engine::Json m = toInput(at);
            m["button"] = 0;
            m["down"] = down;
            std::string error;
            if (Input* i = world.subsystem<Input>();
                i && !i->feedScripted("mouse", {{"mouse", m}}, "", error))
                engine::log::error("pointer: {}", error);
        };
        p->setPointerSink(std::move(sink));
    }
    // The name is parsed anew on each query. One that does not parse counts as not held and logs
    // an error each time it is asked about.
    ui->setHeldQuery([&world](const std::string& name) {
        Input* input = world.subsystem<Input>();
        if (!input) return false;
        std::string error;
        auto control = input->parseControl(name, error);
        if (!control) {
            engine::log::error("hold button: {}", error);
            return false;
        }
        return input->held(*control);
    });
    // Clicks an object by its path, without a pointer position. The path is looked up at the
    // moment of the click, so an object made after this wiring can be found, and each failure
    // leaves its reason in `error` for the caller.
    in->setClickHandler([&world](const std::string& path, std::string& error) {
        auto* u = world.subsystem<engine::ui::UiSystem>();
        engine::GameObject* target = world.find(path);
        if (!target) {
            error = "no active object '" + path + "' to click";
            return false;
        }
        if (!u || !u->click(*target)) {
            error = "the click on '" + path + "' reached no control";
            return false;
        }
        return true;
    });
}

void connectCamerasToPhysics(engine::World& world) {
    auto* physics = engine::physics::PhysicsWorld::of(world);
    if (!physics) return;
    // Views are appended to the caller's list. A camera that is disabled, itself or through a
    // parent, adds none, so it does not count when physics decides which bodies may rest.
    physics->setViewSource([&world](std::vector<engine::Rect>& views) {
        auto* rs = world.subsystem<engine::render::RenderSystem>();
        if (!rs) return;
        for (engine::render::Camera* c : rs->cameras())
            if (c->enabledInHierarchy()) views.push_back(c->viewRect());
    });
}

void connectTimeline(engine::World& world, Timeline& timeline) {
    Input* in = world.subsystem<Input>();
    if (!in) return;
    auto input = engine::input::makeDeviceSink<TimelineEvent>(world);
    // Screen events go to the renderer and the other kinds to the input module's sink. A screen
    // event in a world without a renderer is an error, so a timeline that needs one does not run
    // on as if the size had changed.
    timeline.setDeviceSink([&world, input](const TimelineEvent& e, std::string& error) {
        if (e.kind != "screen") return input(e, error);
        auto* rs = world.subsystem<engine::render::RenderSystem>();
        if (!rs) {
            error = "a screen event, but this program draws nothing";
            return false;
        }
        rs->setScreenSize(e.data["screen"]["width"].get<int>(), e.data["screen"]["height"].get<int>());
        return true;
    });
    // The input module's own reading checks each device event at load: fed to a scratch input that
    // is never polled, so nothing of it reaches the game.
    auto scratch = std::make_shared<Input>(in->settings());
    // The lambda shares ownership of the scratch input, which therefore lives as long as the
    // check. The same scratch takes the events one after another.
    timeline.setDeviceCheck([scratch](const TimelineEvent& e, std::string& error) {
        return scratch->feedScripted(e.kind, e.data, std::string(), error);
    });
}

}  // namespace bramko
