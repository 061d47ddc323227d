#pragma once
// A UI text: font, size in canvas units, colour, alignment of the block in its rectangle, wrapping at
// the rectangle's width. Glyphs the font lacks come from the fallback fonts of the fonts map.

#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

class Text : public Graphic {
public:
    std::string text;
    /// Null: the fonts map's "default".
    std::shared_ptr<Font> font;
    /// Canvas units (pixels at scale 1).
    int fontSize = 14;
    Anchor alignment = Anchor::UpperLeft;
    /// Break lines at the rectangle's width; otherwise lines only end at '\n'.
    bool wrap = true;
    float lineSpacing = 1;

    /// The font's name in the fonts map.
    std::string fontName() const { return font ? font->name : std::string("default"); }
    /// The size the text takes in canvas units (unwrapped, or wrapped at wrapWidth when > 0).
    Vec2 preferredSize(float wrapWidth = 0) const;
};

void registerText(Registry& r);

}  // namespace engine::ui
