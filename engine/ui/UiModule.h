#pragma once
// The UI module's entry points for the program's list of modules.

namespace engine {
class Registry;
class World;
}  // namespace engine

namespace engine::ui {

/// Every UI component type.
void registerTypes(Registry& r);
/// The UI subsystem (with a NullPainter until the program gives it a real one) and the font loader.
void install(World& w, bool headless);

}  // namespace engine::ui
