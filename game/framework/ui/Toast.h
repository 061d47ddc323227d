#pragma once
// One short message in a box at one of nine places on the screen for some seconds, drawn in the GUI
// pass. Every message schedules its own hide (in game time); an earlier message's hide also ends a
// later one early, as a message is meant to be read once and not stacked.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/ui/UiSystem.h"
#include "game/framework/core/Singleton.h"

namespace OrvexEngine {

class Toast : public Singleton<Toast> {
public:
    enum class Position {
        TopLeft = 0,
        TopRight = 1,
        TopCenter = 2,
        BottomLeft = 3,
        BottomRight = 4,
        BottomCenter = 5,
        Center = 6,
        CenterLeft = 7,
        CenterRight = 8
    };

    static constexpr float LENGHT_SHORT = 3;  ///< seconds
    static constexpr float LENGHT_LONG = 5;   ///< seconds
    static constexpr int kFontSize = 18;      ///< GUI units
    static constexpr float kBorder = 6;       ///< GUI units on each side
    static constexpr float kLift = 5;         ///< the box's top is raised by this much (GUI units)

    Position _Position = Position::BottomCenter;
    /// The current box, screen pixels from the top left.
    engine::Rect position;
    std::string text;
    bool show = false;

    static void MakeText(const std::string& text);
    static void MakeText(const std::string& text, float duration);
    static void MakeText(const std::string& text, Position position);
    static void MakeText(const std::string& text, float duration, Position position);
    /// Hides at once.
    static void Dispose();
    static bool IsShowing();
    static const engine::ui::GuiStyle& Style();
    static void Style(const engine::ui::GuiStyle& style);

    /// Where a box of size w × h goes on a W × H screen (pixels, y down).
    static engine::Vec2 Place(Position p, int W, int H, float w, float h);

    static void registerType(engine::Registry& r);

protected:
    void onCreate() override;
    void onGui() override;

private:
    engine::ui::GuiStyle style;
    bool styleSet = false;
};

}  // namespace OrvexEngine

namespace engine {
template <>
struct EnumNames<OrvexEngine::Toast::Position> {
    static constexpr const char* const kNames[] = {"TopLeft",    "TopRight",    "TopCenter",
                                                   "BottomLeft", "BottomRight", "BottomCenter",
                                                   "Center",     "CenterLeft",  "CenterRight"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 9;
};
}  // namespace engine
