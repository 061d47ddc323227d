#pragma once
// The framework's logging front. Messages take numbered placeholders ("{0}", "{1}", ...).
//
// Log writes only where Orvex::EnableLog() holds, which is only inside an authoring tool: a shipped game
// writes nothing through it. LogError always reaches the engine's error log, so the framework's errors
// still show in a shipped game (and in headless runs and tests).

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {
class GameObject;
}

namespace OrvexEngine {

class Debugger {
public:
    template <typename... Args>
    static void Log(std::string_view message, Args&&... args) {
        if (!LogEnabled()) return;
        WriteInfo(Format(message, std::forward<Args>(args)...));
    }

    /// LogError(message, args...) or LogError(message, context, args...) with a scene object as context.
    static void LogError(std::string_view message) { WriteError(std::string(message), nullptr); }
    template <typename First, typename... Rest>
    static void LogError(std::string_view message, First&& first, Rest&&... rest) {
        if constexpr (std::is_convertible_v<First, const engine::GameObject*> &&
                      !std::is_same_v<std::decay_t<First>, std::nullptr_t>) {
            WriteError(Format(message, std::forward<Rest>(rest)...), first);
        } else {
            WriteError(Format(message, std::forward<First>(first), std::forward<Rest>(rest)...), nullptr);
        }
    }

    /// Fills the numbered placeholders; a message without arguments is left as written, and one whose
    /// placeholders do not fit its arguments is written unformatted rather than lost.
    template <typename... Args>
    static std::string Format(std::string_view message, Args&&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return std::string(message);
        } else {
            try {
                return fmt::format(fmt::runtime(message), std::forward<Args>(args)...);
            } catch (const fmt::format_error&) {
                return std::string(message);
            }
        }
    }

private:
    static bool LogEnabled();
    static void WriteInfo(const std::string& text);
    static void WriteError(const std::string& text, const engine::GameObject* context);
};

}  // namespace OrvexEngine
