#pragma once
// The window's SDL events into the input subsystem.

union SDL_Event;

namespace engine {
class World;
}

namespace engine::input {

/// For the window: hands one SDL event to w's input subsystem (nothing when it has none).
void handleSdlEvent(World& w, const SDL_Event& e);

}  // namespace engine::input
