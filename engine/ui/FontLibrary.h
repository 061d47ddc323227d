#pragma once
// Fonts by name through the fonts map (content/fonts/fonts.json), with a fallback chain for glyphs a
// font lacks; text laid out in lines (wrapped at a width) and drawn to RGBA pixels. Each run of text
// goes to the first font of the chain that has its glyphs and is shaped for its script.
//
// fonts.json:
//   {"searchDirs": ["/usr/share/fonts"],
//    "fonts": {"default": {"file": "truetype/dejavu/DejaVuSans.ttf"}, "_Fonts/Bramko_font": {...}},
//    "fallback": [{"file": "truetype/noto/NotoSans-Regular.ttf"},
//                 {"file": "opentype/noto/NotoSansCJK-Regular.ttc", "index": 0}, ...]}
// A file is found under a search folder by its relative path, or by its file name anywhere below one.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiTypes.h"

namespace engine::ui {

struct TextStyle {
    std::string font = "default";
    /// Pixels (the em size).
    int size = 14;
    /// Only the horizontal part matters here: how lines align within the block.
    Anchor alignment = Anchor::UpperLeft;
    float lineSpacing = 1;
};

/// One shaped run of a drawn text, for diagnostics and tests.
struct TextPiece {
    std::string face;    ///< the font file's name
    std::string script;  ///< four-letter script tag, or empty for common characters
    std::string text;
    Rect box;  ///< pixels in the text image, origin top-left
};

/// White glyphs with their coverage in alpha; tint by drawing colour.
struct TextImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::vector<TextPiece> pieces;
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// Where the fonts map is; read on first use. Without a map the built-in Debian chain is used.
    void setMapFile(std::filesystem::path file);
    bool hasMapFile() const;
    /// True when text can be drawn (the font library started and some font opens).
    bool available();
    /// Size in pixels of the laid-out text; wrapWidth > 0 breaks lines at that width.
    Vec2 measure(const std::string& text, const TextStyle& style, float wrapWidth = 0);
    /// Lays out and draws; false (with out empty) when nothing could be drawn.
    bool render(const std::string& text, const TextStyle& style, float wrapWidth, TextImage& out);
    /// Whether the map names this font.
    bool knows(const std::string& name);
    /// File names of the chain for a font name, in fallback order (only files that exist).
    std::vector<std::string> chain(const std::string& name);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::ui
