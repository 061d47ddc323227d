#pragma once
// Animation controllers: a state machine over sprite-frame clips, read from
// content/resources/<name>.controller.json:
//   {"parameters": [{"name": "isRunning", "type": "bool|trigger|float|int", "default": false}],
//    "defaultState": "idle",
//    "states": [{"name": "idle", "sheet": "sprites/hero", "frames": ["idle_0", "idle_1"], "fps": 8,
//                "loop": true, "events": [{"time": 0.25, "op": "Step", "arg": null}]}],
//    "transitions": [{"from": "idle|any", "to": "run",
//                     "conditions": [{"param": "isRunning", "mode": "true", "value": 0}],
//                     "hasExitTime": false, "exitTime": 1.0, "canTransitionToSelf": false}]}
// Modes: bool true/false; trigger trigger; float greater/less; int greater/less/equals/notEqual.
// Event times are seconds into the clip; exit times are in clip lengths (1 = the end of the clip).

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"

namespace engine::anim {

enum class ParamType { Bool, Trigger, Float, Int };
const char* paramTypeName(ParamType t);

struct AnimParameter {
    std::string name;
    ParamType type = ParamType::Bool;
    float defaultValue = 0;  ///< bools and triggers: 0 or 1
};

struct AnimEvent {
    float time = 0;  ///< seconds into the clip
    std::string op;  ///< an operation registered by a component of the animated object
    Arg arg;
};

struct AnimState {
    std::string name;
    std::vector<std::shared_ptr<render::Sprite>> frames;
    float fps = 12;
    bool loop = true;
    std::vector<AnimEvent> events;  ///< by increasing time
    /// Seconds of one pass through the clip.
    float length() const { return fps > 0 ? float(frames.size()) / fps : 0; }
};

enum class CondMode { True, False, Trigger, Greater, Less, Equals, NotEqual };

struct AnimCondition {
    int param = 0;
    CondMode mode = CondMode::True;
    float value = 0;
};

struct AnimTransition {
    int from = -1;  ///< -1: from any state
    int to = 0;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  ///< in clip lengths
    bool canTransitionToSelf = false;
};

class AnimatorController : public Asset {
public:
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    int defaultState = 0;

    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;
    /// A copy to change or assign at run time; the sprites are shared.
    std::shared_ptr<AnimatorController> copy() const;

    /// True the first time a name is reported, so each bad name is warned about once.
    bool firstWarning(const std::string& name) const { return warned_.insert(name).second; }

private:
    mutable std::set<std::string> warned_;
};

/// Loader for path "<name>" (or "resources/<name>"): content/resources/<name>.controller.json. Any
/// unknown state, parameter, sprite sheet or frame fails the load with a message naming the file, and
/// so does an event whose call does not fit the operations registry knows (when given).
std::shared_ptr<Asset> loadController(AssetStore& store, const std::string& path, std::string& error,
                                      const Registry* registry = nullptr);
/// Reads a controller from JSON text; file names the source in messages.
std::shared_ptr<AnimatorController> parseController(AssetStore& store, const std::string& text,
                                                    const std::string& file, std::string& error,
                                                    const Registry* registry = nullptr);
/// Checks an event's call: some component type must register the operation, and the argument (null:
/// none) must fit every registration of it, as every call written in data must. Returns "" and sets
/// out, or what is wrong.
std::string checkEventCall(const Registry& registry, const std::string& op, const Json& arg, Arg& out);

}  // namespace engine::anim
