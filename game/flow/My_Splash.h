#pragma once
// The splash: its canvas group fades in over two seconds, then the main menu opens, once. As the
// game's first scene it also puts back the player's stored settings.

#include "engine/core/Registry.h"

namespace bramko {

class My_Splash : public engine::Behaviour {
public:
    void onFirstFrame() override;
    void onFrame() override;

    float elapsed() const { return time; }
    bool menuRequested() const { return b; }

    static void registerType(engine::Registry& r);

private:
    float time = 0;  // the fade, 0..1 and on
    bool b = false;  // the menu has been asked for
};

}  // namespace bramko
