#pragma once
// Opens a web page from a menu button.

#include <string>

#include "engine/core/Registry.h"

namespace bramko {

class My_Link : public engine::Behaviour {
public:
    /// Opened with the system's browser; an address the platform refuses is logged, not opened.
    void _Link(std::string url);

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
