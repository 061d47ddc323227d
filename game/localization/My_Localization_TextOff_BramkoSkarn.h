#pragma once
// A text that only languages other than English show; it looks at the stored language once, 0.2 s
// after its start.

#include "engine/core/Registry.h"

namespace bramko {

class My_Localization_TextOff_BramkoSkarn : public engine::Behaviour {
public:
    /// The text's authored colour, 0..1 per channel.
    engine::Color _color;

    void _Refresh();

    void onFirstFrame() override;
    static void registerType(engine::Registry& r);
};

}  // namespace bramko
