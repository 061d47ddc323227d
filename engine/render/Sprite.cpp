/*
 * Reads sprite sheets from JSON and cuts single sprites out of them. loadSpriteSheet collects
 * faults in one Diagnostics, so a failed load can report several at once, and it opens the picture
 * only when the description has none. loadSprite gets the sheet through the asset store and turns
 * a frame's pixel rectangle into texture fractions. Faults in the description fail the load, while
 * a bad picture or a frame reaching past it ends in the placeholder texture.
 */
#include "engine/render/Sprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/ContentPath.h"
#include "engine/data/Diagnostics.h"

namespace engine::render {

// The texture must not be null. Its size is read before the pointer is moved away, so these lines
// can't swap. A scale of zero or less becomes 100, because size() divides by it.
std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> t, float pixelsPerUnit, Vec2 pivot) {
    auto s = std::make_shared<Sprite>();
    s->pixelSize = {float(t->width()), float(t->height())};
    s->texture = std::move(t);
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->pivot = pivot;
    return s;
}

namespace {

using data::JsonNode;

// These lists both decide which keys are accepted and feed the spelling suggestions, so a new key
// must be added here as well as read below.
const std::vector<std::string> kSheetKeys = {"texture", "pixelsPerUnit", "filter", "frames"};
const std::vector<std::string> kFrameKeys = {"rect", "pivot"};

// Writes out only when all four numbers pass. The picture isn't loaded yet, so the far edges are
// left for checkFrames to compare.
bool readRect(const JsonNode& n, Rect& out, data::Diagnostics& diag) {
    if (!n.isArray() || n.size() != 4) {
        diag.error(
            n, fmt::format("\"rect\" is [x, y, width, height] in pixels, found {}",
                           n.isArray() ? fmt::format("{} numbers", n.size()) : std::string(n.describe())));
        return false;
    }
    float v[4] = {0, 0, 0, 0};
    bool ok = true;
    // readFloat stands left of && so that it runs for each number even after one has failed, and
    // every bad number gets its own message.
    for (std::size_t i = 0; i < 4; ++i) ok = data::readFloat(n[i], v[i], diag, "rect") && ok;
    if (!ok) return false;
    if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0) {
        diag.error(n, fmt::format("\"rect\" [{}, {}, {}, {}] needs x and y from 0 and a size above 0", v[0],
                                  v[1], v[2], v[3]));
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// A frame is stored only when its rect and pivot both read well. An unknown key alone doesn't stop
// it from being stored, but the recorded error still fails the whole sheet.
void readFrame(const JsonNode& f, SpriteSheet& sheet, data::Diagnostics& diag) {
    if (!f.isObject()) {
        diag.error(f, fmt::format("frame '{}' is an object with \"rect\", found {}", f.key(), f.describe()));
        return;
    }
    for (const JsonNode& k : f)
        if (std::find(kFrameKeys.begin(), kFrameKeys.end(), k.key()) == kFrameKeys.end())
            diag.errorAtKey(k,
                            "frames have no key '" + k.key() + "'" + data::didYouMean(k.key(), kFrameKeys));
    SpriteSheet::Frame fr;
    // Points into the JSON tree, which lives only as long as loadSpriteSheet runs. It is kept so
    // that checkFrames can name the place, and must be cleared before the sheet is returned.
    fr.rectNode = f.find("rect");
    if (!fr.rectNode) {
        diag.error(f, fmt::format("frame '{}' needs \"rect\": [x, y, width, height]", f.key()));
        return;
    }
    bool ok = readRect(*fr.rectNode, fr.rect, diag);
    if (const JsonNode* p = f.find("pivot")) ok = data::readVec2(*p, fr.pivot, diag, "pivot") && ok;
    if (ok) sheet.frames[f.key()] = fr;
}

// Every frame lies inside the picture; one that does not is drawn as the checker, and said once here.
void checkFrames(SpriteSheet& sheet) {
    const float tw = float(sheet.texture->width()), th = float(sheet.texture->height());
    for (auto& [name, fr] : sheet.frames) {
        // Touching the edge is allowed: in a picture 128 wide, x 96 with width 32 ends at 128 and
        // fits, while x 97 ends at 129 and is outside.
        fr.outside = fr.rect.xMax() > tw || fr.rect.yMax() > th;
        if (fr.outside && fr.rectNode)
            log::error(
                "{}:{}:{}: frame '{}' [{}, {}, {}, {}] lies outside the {}x{} picture {}; drawing a "
                "placeholder",
                fr.rectNode->file(), fr.rectNode->line(), fr.rectNode->column(), name, fr.rect.x, fr.rect.y,
                fr.rect.width, fr.rect.height, int(tw), int(th), sheet.textureFile);
        fr.rectNode = nullptr;  // the tree is not kept
    }
}

}  // namespace

std::shared_ptr<Asset> loadSpriteSheet(AssetStore& store, const std::string& path, std::string& error) {
    std::filesystem::path file;
    auto root =
        data::readContentTree(store.contentRoot(), path, ".sprite.json", "sprite sheet", error, &file);
    if (!root) return nullptr;
    const JsonNode& j = *root;
    data::Diagnostics diag;
    if (!j.isObject()) {
        error = fmt::format("{}:{}:{}: a sprite sheet is an object with \"texture\" and \"frames\", found {}",
                            j.file(), j.line(), j.column(), j.describe());
        return nullptr;
    }
    auto sheet = std::make_shared<SpriteSheet>();
    for (const JsonNode& k : j)
        if (std::find(kSheetKeys.begin(), kSheetKeys.end(), k.key()) == kSheetKeys.end())
            diag.errorAtKey(
                k, "sprite sheets have no key '" + k.key() + "'" + data::didYouMean(k.key(), kSheetKeys));
    std::string texture;
    const JsonNode* textureNode = j.find("texture");
    if (!textureNode)
        diag.error(j, "a sprite sheet needs \"texture\", the picture's file name");
    else
        data::readString(*textureNode, texture, diag, "texture");
    if (const JsonNode* n = j.find("pixelsPerUnit")) {
        float ppu = 0;
        if (data::readFloat(*n, ppu, diag, "pixelsPerUnit")) {
            if (ppu > 0)
                sheet->pixelsPerUnit = ppu;
            else
                diag.error(*n, "pixelsPerUnit must be above 0");
        }
    }
    bool smooth = false;
    if (const JsonNode* n = j.find("filter")) {
        std::string filter;
        if (data::readString(*n, filter, diag, "filter")) {
            if (filter == "point" || filter == "bilinear")
                smooth = filter == "bilinear";
            else
                diag.error(*n, "filter '" + data::printable(filter) + "' is \"point\" or \"bilinear\"");
        }
    }
    const JsonNode* frames = j.find("frames");
    if (!frames || !frames->isObject())
        diag.error(frames ? *frames : j, "a sprite sheet needs \"frames\", an object of named frames");
    else
        for (const JsonNode& f : *frames) readFrame(f, *sheet, diag);
    // An empty texture name has recorded no error yet, so one is added here. textureNode can't be
    // null at that point, since a missing key was already recorded as an error.
    if (diag.hasErrors() || !textureNode || texture.empty()) {
        if (!diag.hasErrors()) diag.error(*textureNode, "\"texture\" names no picture");
        error = diag.format();
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return nullptr;
    }
    // The picture sits next to the sheet file.
    auto folder =
        path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    // Kept apart from error because a picture that fails to load doesn't fail the sheet; the text
    // only goes to the log.
    std::string picError;
    // The name is taken relative to the sheet's folder: "sprites/hero" with "hero.png" looks for
    // "sprites/hero.png". A sheet path without a slash gives an empty folder.
    auto pic =
        data::resolveContentPath(store.contentRoot(), folder + texture, "", &picError, "sprite picture");
    if (pic) sheet->texture = loadTextureFile(pic->string(), smooth, picError);
    sheet->textureFile = pic ? pic->string() : texture;
    if (!sheet->texture) {
        log::error("{}:{}:{}: {}; drawing a placeholder", textureNode->file(), textureNode->line(),
                   textureNode->column(), picError);
        sheet->texture = Texture::placeholder();
        sheet->missingPicture = true;
        // checkFrames is skipped, as the placeholder's size says nothing about the frames. The
        // node pointers it would have cleared are therefore cleared here, before the tree goes
        // away.
        for (auto& [name, fr] : sheet->frames) fr.rectNode = nullptr;
    } else {
        checkFrames(*sheet);
    }
    return sheet;
}

// Splits the path at the first '#': "sprites/hero#idle_0" gives the sheet "sprites/hero" and the
// frame "idle_0". Both parts must be non-empty.
std::shared_ptr<Asset> loadSprite(AssetStore& store, const std::string& path, std::string& error) {
    auto hash = path.find('#');
    if (hash == std::string::npos || hash == 0 || hash + 1 == path.size()) {
        error = "sprite '" + path + "' must be named \"sprites/<sheet>#<frame>\"";
        return nullptr;
    }
    auto sheet = store.load<SpriteSheet>(path.substr(0, hash), error);
    if (!sheet) return nullptr;
    std::string frame = path.substr(hash + 1);
    auto it = sheet->frames.find(frame);
    if (it == sheet->frames.end()) {
        error = path.substr(0, hash) + ".sprite.json has no frame '" + frame + "'";
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    const auto& fr = it->second;
    s->pixelsPerUnit = sheet->pixelsPerUnit;
    s->pivot = fr.pivot;
    // Taken from the frame even when the placeholder is drawn, so the sprite keeps its intended
    // size in the world.
    s->pixelSize = {fr.rect.width, fr.rect.height};
    s->texture = sheet->texture;
    const float tw = float(sheet->texture->width()), th = float(sheet->texture->height());
    // Tested before fr.outside, which is never worked out for a sheet without its picture. The
    // sheet's texture is already the placeholder here, and uv stays at the whole picture.
    if (sheet->missingPicture) {
        s->placeholder = true;
    } else if (fr.outside) {  // the sheet said so when it was read
        s->texture = Texture::placeholder();
        s->placeholder = true;
    } else {
        // Pixels become fractions of the picture: rect [32, 0, 32, 64] in a 128x64 picture gives
        // uv (0.25, 0, 0.25, 1).
        s->uv = {fr.rect.x / tw, fr.rect.y / th, fr.rect.width / tw, fr.rect.height / th};
    }
    return s;
}

}  // namespace engine::render
