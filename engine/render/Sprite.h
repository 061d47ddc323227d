#pragma once
// Sprites: a rectangle of a sheet's picture with a pivot and a scale (pixels per world unit).
//
// Sheets live in content/sprites/<sheet>.sprite.json next to their PNG:
//   {"texture": "hero.png", "pixelsPerUnit": 32, "filter": "point",
//    "frames": {"idle_0": {"rect": [x, y, w, h], "pivot": [0.5, 0.5]}, ...}}
// rect is in pixels from the picture's top-left corner; pivot is a fraction of the frame measured from
// its bottom-left corner. A sprite is named "sprites/<sheet>#<frame>".

#include <map>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine::data {
class JsonNode;
}

namespace engine::render {

class Sprite : public Asset {
public:
    std::shared_ptr<Texture> texture;
    /// Part of the texture to draw: 0..1, origin at the picture's top-left corner.
    Rect uv{0, 0, 1, 1};
    /// Frame size in pixels.
    Vec2 pixelSize{1, 1};
    /// Fraction of the frame from its bottom-left corner; (0.5, 0.5) is the centre.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    /// True when the picture or frame was missing and the checker stands in.
    bool placeholder = false;

    /// Size in world units at scale 1.
    Vec2 size() const { return {pixelSize.x / pixelsPerUnit, pixelSize.y / pixelsPerUnit}; }
    /// A sprite covering a whole texture (generated pictures).
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> t, float pixelsPerUnit = 100,
                                               Vec2 pivot = {0.5f, 0.5f});
};

/// A sheet: its picture and its named frames in pixels.
class SpriteSheet : public Asset {
public:
    struct Frame {
        Rect rect;  ///< pixels from the top-left corner of the picture
        Vec2 pivot{0.5f, 0.5f};
        bool outside = false;                      ///< reaches past the picture: drawn as the checker
        const data::JsonNode* rectNode = nullptr;  ///< only while the sheet is read
    };
    std::shared_ptr<Texture> texture;  ///< the placeholder when the picture is missing
    std::string textureFile;
    float pixelsPerUnit = 100;
    std::map<std::string, Frame> frames;
    bool missingPicture = false;
};

/// Loader for SpriteSheet assets, path "sprites/<sheet>". A missing or malformed sheet file fails the
/// load with every fault at its line and column; a missing, unreadable or oversized picture, or a frame
/// reaching past it, logs an error at its place and gives the placeholder picture.
std::shared_ptr<Asset> loadSpriteSheet(AssetStore& store, const std::string& path, std::string& error);
/// Loader for Sprite assets, path "sprites/<sheet>#<frame>". An unknown frame name fails the load; a
/// frame outside its picture or a missing picture logs an error and gives the checker of the frame's size.
std::shared_ptr<Asset> loadSprite(AssetStore& store, const std::string& path, std::string& error);

}  // namespace engine::render
