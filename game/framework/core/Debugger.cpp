/*
 * Supplies the non-template half of the logger: the level test that Log makes before it formats,
 * and the two writers into the engine's log.
 */
#include "game/framework/core/Debugger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/core/Orvex.h"

namespace OrvexEngine {

bool Debugger::LogEnabled() { return Orvex::EnableLog() && Orvex::LoggingType != LogType::ErrorsOnly; }

// The finished text goes in as an argument, so braces inside it are not parsed a second time.
void Debugger::WriteInfo(const std::string& text) { engine::log::info("{}", text); }

void Debugger::WriteError(const std::string& text, const engine::GameObject* context) {
    if (context)
        engine::log::error("{} (object '{}')", text, context->path());
    else
        engine::log::error("{}", text);
}

}  // namespace OrvexEngine
