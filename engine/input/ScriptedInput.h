#pragma once
// The input timeline's grammar: the fields of one event, read with messages that begin with where the
// event stands. Each kind of event ("key", "button", "axis", "mouse", "touch", "click") is fed by its
// own function of Input (ScriptedInput.cpp).

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"

namespace engine::input {

class ScriptReader {
public:
    /// error receives the message of the first fault; where may be empty.
    ScriptReader(const std::string& kind, const Json& event, const std::string& where, std::string& error);

    const std::string& kind() const { return kind_; }
    const Json& event() const { return event_; }
    /// The event's value under its kind ("key": "Space"), or null when it has none.
    const Json& body() const;

    /// Sets the message (after the place) and returns false.
    bool fail(const std::string& message);
    /// The kind's value as a name (a string).
    bool name(std::string& out);
    /// "down" from `from`, else from the event itself.
    bool down(const Json& from, bool& out);
    /// Both "x" and "y" of `from` (numbers, pixels from the bottom left), or neither (has is false).
    bool position(const Json& from, const char* what, bool& has, Vec2& out);

private:
    const std::string& kind_;
    const Json& event_;
    std::string at_;
    std::string& error_;
};

}  // namespace engine::input
