#pragma once
// A background that scrolls slower (or faster) than the level as the main camera moves: an image
// layer's parallax factor from the map. Factor 1 moves with the level, 0 stays with the camera.
// A layer whose picture repeats every `loop` units along x is kept within one repeat of the camera,
// so a short strip of copies covers the view however far the camera goes.

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine::tilemap {

class ParallaxLayer : public Behaviour {
public:
    /// How much of the level's movement the layer shows, per axis (1: all of it, 0: none).
    Vec2 factor{1, 1};
    /// The camera x (world units) at which the layer stands where the map puts it: the map's own left
    /// edge, so a map placed far along x scrolls its backgrounds from there, not from x 0.
    float anchorX = 0;
    /// Units after which the layer's picture repeats along x; 0 lets the layer go wherever its factor
    /// takes it.
    float loop = 0;

    void onFirstFrame() override;
    void onAfterFrame() override;

private:
    Vec3 base_;
    bool placed_ = false;
};

void registerParallaxLayer(Registry& r);

}  // namespace engine::tilemap
