#include "engine/render/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/data/ContentPath.h"

namespace engine::render {

std::shared_ptr<Sprite> Sprite::fromTexture(std::shared_ptr<Texture> t, float pixelsPerUnit, Vec2 pivot) {
    auto s = std::make_shared<Sprite>();
    s->pixelSize = {float(t->width()), float(t->height())};
    s->texture = std::move(t);
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->pivot = pivot;
    return s;
}

namespace {

bool readVec2(const nlohmann::json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

}  // namespace

std::shared_ptr<Asset> loadSpriteSheet(AssetStore& store, const std::string& path, std::string& error) {
    std::filesystem::path file;
    auto parsed =
        data::readContentJson(store.contentRoot(), path, ".sprite.json", "sprite sheet", error, &file);
    if (!parsed) return nullptr;
    const std::string name = file.string();
    const nlohmann::json& j = *parsed;
    if (!j.is_object()) {
        error = name + ": not a JSON object";
        return nullptr;
    }
    auto sheet = std::make_shared<SpriteSheet>();
    if (!j.contains("texture") || !j["texture"].is_string()) {
        error = name + ": needs \"texture\", the picture's file name";
        return nullptr;
    }
    if (j.contains("pixelsPerUnit")) {
        if (!j["pixelsPerUnit"].is_number() || j["pixelsPerUnit"].get<float>() <= 0) {
            error = name + ": \"pixelsPerUnit\" must be a positive number";
            return nullptr;
        }
        sheet->pixelsPerUnit = j["pixelsPerUnit"].get<float>();
    }
    bool smooth = j.value("filter", std::string("point")) != "point";
    if (!j.contains("frames") || !j["frames"].is_object()) {
        error = name + ": needs \"frames\", an object of named frames";
        return nullptr;
    }
    for (auto& [fname, f] : j["frames"].items()) {
        SpriteSheet::Frame fr;
        const auto& r = f.is_object() && f.contains("rect") ? f["rect"] : nlohmann::json();
        if (!r.is_array() || r.size() != 4 || !r[0].is_number() || !r[1].is_number() || !r[2].is_number() ||
            !r[3].is_number()) {
            error = name + ": frame '" + fname + "' needs \"rect\": [x, y, width, height]";
            return nullptr;
        }
        fr.rect = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
        if (f.contains("pivot") && !readVec2(f["pivot"], fr.pivot)) {
            error = name + ": frame '" + fname + "' has a \"pivot\" that is not [x, y]";
            return nullptr;
        }
        sheet->frames[fname] = fr;
    }
    // The picture sits next to the sheet file.
    auto folder =
        path.substr(0, path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    std::string picError;
    auto pic = data::resolveContentPath(store.contentRoot(), folder + j["texture"].get<std::string>(), "",
                                        &picError, "sprite picture");
    if (pic) sheet->texture = loadTextureFile(pic->string(), smooth, picError);
    sheet->textureFile = pic ? pic->string() : j["texture"].get<std::string>();
    if (!sheet->texture) {
        log::error("{}: {}; drawing a placeholder", name, picError);
        sheet->texture = Texture::placeholder();
        sheet->missingPicture = true;
    }
    return sheet;
}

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
    s->pixelSize = {fr.rect.width, fr.rect.height};
    s->texture = sheet->texture;
    const float tw = float(sheet->texture->width()), th = float(sheet->texture->height());
    bool inside = fr.rect.width > 0 && fr.rect.height > 0 && fr.rect.x >= 0 && fr.rect.y >= 0 &&
                  fr.rect.xMax() <= tw && fr.rect.yMax() <= th;
    if (sheet->missingPicture) {
        s->placeholder = true;
    } else if (!inside) {
        log::error("{}: frame '{}' [{}, {}, {}, {}] lies outside the {}x{} picture {}; drawing a placeholder",
                   path.substr(0, hash) + ".sprite.json", frame, fr.rect.x, fr.rect.y, fr.rect.width,
                   fr.rect.height, int(tw), int(th), sheet->textureFile);
        s->texture = Texture::placeholder();
        s->placeholder = true;
        if (s->pixelSize.x <= 0) s->pixelSize.x = 1;
        if (s->pixelSize.y <= 0) s->pixelSize.y = 1;
    } else {
        s->uv = {fr.rect.x / tw, fr.rect.y / th, fr.rect.width / tw, fr.rect.height / th};
    }
    return s;
}

}  // namespace engine::render
