#pragma once
// Every key the game keeps in the persistent store, with its kind and the default its readers use.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace bramko::keys {

enum class Kind { Int, Float, String };

struct Key {
    std::string_view name;
    Kind kind;
    /// What a reader gets when the key is absent (as text for strings, as a number otherwise).
    float defaultNumber = 0;
    std::string_view defaultText = "";
};

inline constexpr Key Level{"Level", Kind::String};
inline constexpr Key X{"X", Kind::Float};
inline constexpr Key Y{"Y", Kind::Float};
inline constexpr Key D{"D", Kind::String};
inline constexpr Key O{"O", Kind::String};
inline constexpr Key G{"G", Kind::String};
inline constexpr Key Hardcore{"Hardcore", Kind::Int};
inline constexpr Key Immortal{"Immortal", Kind::Int};
inline constexpr Key Special{"Special", Kind::Int};
inline constexpr Key Menu{"_Menu", Kind::Float};
inline constexpr Key Xbox{"_XBOX", Kind::String};
inline constexpr Key Kills{"Kills", Kind::Float};
inline constexpr Key Volume{"Volume", Kind::Float, 0.5f};
inline constexpr Key PlayerResolution{"Player_Resolution", Kind::Int};
inline constexpr Key Fps{"FPS", Kind::Float};
inline constexpr Key DropdownEffects{"_Dropdown_Effects", Kind::Int};
inline constexpr Key DropdownLanguage{"_Dropdown", Kind::Int};
inline constexpr Key ApplicationLanguage{"___APPLICATION_LANGUAGE___", Kind::String};
inline constexpr Key DefaultLanguage{"___DEFAULT_LANGUAGE_PREF___", Kind::String, 0, "English"};
inline constexpr Key EnableLog{"ENABLE_LOG", Kind::Int, 1};
inline constexpr Key MusicVolume{"___MUSIC_VOLUME___", Kind::Float, 0.5f};
inline constexpr Key EffectVolume{"___EFFECT_VOLUME___", Kind::Float, 0.5f};
inline constexpr Key MusicOn{"___MUSIC_ON___", Kind::Int, 1};
inline constexpr Key EffectOn{"___EFFECT_ON___", Kind::Int, 1};
inline constexpr Key CurrentMusic{"___CURRENT_MUSIC___", Kind::Int};
inline constexpr Key LevelsPlayed{"___NUM_OF_LEVEL_PLAYED___", Kind::Int};

/// Every key above, for checks and tools.
inline constexpr Key All[] = {Level,
                              X,
                              Y,
                              D,
                              O,
                              G,
                              Hardcore,
                              Immortal,
                              Special,
                              Menu,
                              Xbox,
                              Kills,
                              Volume,
                              PlayerResolution,
                              Fps,
                              DropdownEffects,
                              DropdownLanguage,
                              ApplicationLanguage,
                              DefaultLanguage,
                              EnableLog,
                              MusicVolume,
                              EffectVolume,
                              MusicOn,
                              EffectOn,
                              CurrentMusic,
                              LevelsPlayed};

/// The x=y text form of a stored position: each float in the general format with at most 7
/// significant digits, always written with "." (so a device whose decimal separator changes reads
/// its own checkpoint back).
std::string positionToText(engine::Vec2 p);
/// Splits on "=" and reads both halves with "." or "," as the decimal separator; nullopt when the
/// text is not two numbers.
std::optional<engine::Vec2> positionFromText(std::string_view text);

}  // namespace bramko::keys
