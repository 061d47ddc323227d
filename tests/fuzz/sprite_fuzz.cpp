// Feeds arbitrary bytes to the sprite sheet reader (as a sheet beside the shipped pictures) and to the
// picture decoder (as the picture of a fixed sheet): neither may crash or decode a picture past the cap.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/Sprite.h"
#include "tests/fuzz/FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool sheetWritten = [] {
        const char* sheet = R"({"texture": "fuzz.png", "frames": {"a": {"rect": [0, 0, 1, 1]}}})";
        fuzzing::writeInput("sprites/fuzzpic.sprite.json", reinterpret_cast<const uint8_t*>(sheet),
                            std::char_traits<char>::length(sheet));
        return true;
    }();
    (void)sheetWritten;
    fuzzing::writeInput("sprites/fuzz.sprite.json", data, size);
    fuzzing::writeInput("sprites/fuzz.png", data, size);
    static auto w = fuzzing::makeWorld();  // one world for every input, its cache emptied each time
    w->assets().clear();
    std::string err;
    if (auto sheet = w->assets().load<engine::render::SpriteSheet>("sprites/fuzz", err))
        for (auto& [name, frame] : sheet->frames)
            w->assets().load<engine::render::Sprite>("sprites/fuzz#" + name, err);
    if (auto pic = w->assets().load<engine::render::SpriteSheet>("sprites/fuzzpic", err)) {
        const auto& t = *pic->texture;
        if (std::int64_t(t.width()) * t.height() > engine::render::kMaxPicturePixels) std::abort();
    }
    return 0;
}
