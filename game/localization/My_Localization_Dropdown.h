#pragma once
// The language menu: the dropdown's item index becomes a language, the store switches to it, and the
// index is saved ("_Dropdown") so the choice is applied again at every start and scene load. Gamepad
// button 2 steps through the 19 languages while the language panel is shown.

#include <array>
#include <optional>

#include "engine/core/Registry.h"
#include "engine/ui/Dropdown.h"
#include "game/framework/localization/Language.h"
#include "game/localization/My_Loc.h"

namespace bramko {

class My_Localization_Dropdown : public engine::Behaviour {
public:
    /// Found at run time through My_Loc.
    engine::Ref<engine::ui::Dropdown> dropdown;
    int value = 0;
    /// The panel holding the dropdown; the gamepad shortcut works only while it is active.
    engine::Ref<engine::GameObject> localization_panel;

    /// The 19 offered languages by item index.
    static constexpr int kItemCount = 19;
    static const std::array<OrvexEngine::Localization::Language, kItemCount>& Items();
    /// The language of an item index; none outside the table.
    static std::optional<OrvexEngine::Localization::Language> LanguageOf(int index);

    /// Applies the selected index (also the dropdown's value-changed handler) and saves it.
    void _ChangeLang();
    /// Finds the dropdown through the first My_Loc (shown or hidden) and listens to its changes.
    void _Find();
    /// In Russian, every UI text above size 16 shrinks by 4.
    void _Resize();
    /// my_loc's reload runs on every change of the dropdown on its object.
    void _Fix(My_Loc* my_loc);

    void onFirstFrame() override;
    void onFrame() override;
    void onSceneLoaded(std::string_view sceneName) override;

    static void registerType(engine::Registry& r);

private:
    void readSaved();
};

}  // namespace bramko
