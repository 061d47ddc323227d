/*
 * Joins a canvas to its world's UI system when it is switched on and takes it out when switched
 * off, doing nothing where the world has no such system.
 */
#include "engine/ui/Canvas.h"

#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::onEnable() {
    if (UiSystem* ui = UiSystem::of(&world())) ui->addCanvas(*this);
}

void Canvas::onDisable() {
    if (UiSystem* ui = UiSystem::of(&world())) ui->removeCanvas(*this);
}

void registerCanvas(Registry& r) {
    r.add<Canvas>("Canvas", "ui")
        .field("renderMode", &Canvas::renderMode)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("camera", &Canvas::camera)
        .field("worldScale", &Canvas::worldScale);
}

}  // namespace engine::ui
