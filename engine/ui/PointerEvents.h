#pragma once
// Forwards the pointer's enter, exit, down, up and click over this object to operations named in data.

#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class PointerEvents : public Behaviour, public PointerHandler {
public:
    UiEvent<> onEnter, onExit, onDown, onUp, onClick;

    void onCreate() override;
    void onPointerEnter(const PointerEvent&) override { run(onEnter, "onEnter"); }
    void onPointerExit(const PointerEvent&) override { run(onExit, "onExit"); }
    void onPointerDown(const PointerEvent&) override { run(onDown, "onDown"); }
    void onPointerUp(const PointerEvent&) override { run(onUp, "onUp"); }
    void onPointerClick(const PointerEvent&) override { run(onClick, "onClick"); }

private:
    void run(UiEvent<>& e, const char* name) {
        if (enabledInHierarchy()) e.invoke(this, name);
    }
};

void registerPointerEvents(Registry& r);

}  // namespace engine::ui
