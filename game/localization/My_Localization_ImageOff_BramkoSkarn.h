#pragma once
// An image shown only in English; its first child stands in for it in every other language. It looks
// at the stored language every 2 s.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/ui/Image.h"

namespace bramko {

class My_Localization_ImageOff_BramkoSkarn : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::anim::Animator> anim;
    /// Keep the image visible in other languages too (only its animation stops).
    bool not_hide_image = false;

    void _Refresh();

    void onFirstFrame() override;
    static void registerType(engine::Registry& r);
};

}  // namespace bramko
