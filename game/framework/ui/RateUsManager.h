#pragma once
// Asks the player to rate the game after a number of loads of the scene that holds it, with yes, later
// and never, counting in the persistent store (-1 once answered yes or never: never asked again). Yes
// opens the game's store page, the project's "store" setting.

#include <string>

#include "engine/core/Registry.h"
#include "engine/data/Diagnostics.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiGroup.h"

namespace OrvexEngine {

class RateUsManager : public engine::Behaviour {
public:
    /// Seconds of each fade of the popup.
    static constexpr float kFade = 1;

    int NumberOfLevelPlayedToShowRateUs = 2;
    /// Kept for the scene; the store page comes from the project settings.
    std::string iOSURL;
    std::string ANDROIDURL;
    engine::Ref<engine::ui::Button> btnYes;
    engine::Ref<engine::ui::Button> btnLater;
    engine::Ref<engine::ui::Button> btnNever;
    engine::Ref<engine::ui::UiGroup> popupCanvasGroup;
    /// The counter's key.
    std::string NUM_OF_LEVEL_PLAYED = "___NUM_OF_LEVEL_PLAYED___";

    /// The project's store page ("store": {"page": "..."}), empty when it has none.
    static std::string StorePage(engine::World& w);
    /// Checks the project's "store" section: {"page": an address the URL opener accepts}.
    static void ReadStoreSection(const engine::data::JsonNode& section, engine::data::Diagnostics& diag);

    void onCreate() override;

    static void registerType(engine::Registry& r);

private:
    void Answer(int stored, bool openStore);
    void ShowPopup();
    void HidePopup();
};

}  // namespace OrvexEngine
