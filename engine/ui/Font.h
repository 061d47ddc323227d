#pragma once
// A font named in data ("_Fonts/Bramko_font", "default"); the fonts map in content/fonts/fonts.json
// says which font files it stands for. Loading never fails: an unknown name is reported once and
// shows in the default font.

#include <string>

#include "engine/core/Asset.h"

namespace engine::ui {

class Font : public Asset {
public:
    /// The name in the fonts map (the asset path).
    std::string name;
};

}  // namespace engine::ui
