#pragma once

namespace engine {
class Registry;
}

namespace OrvexEngine::Localization {

/// Registers the store, the localized text, sprite and audio components and the flag button.
void registerLocalizationTypes(engine::Registry& r);

}  // namespace OrvexEngine::Localization
