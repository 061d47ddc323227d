#pragma once
// Full-screen passes on a camera: each ScreenEffect on the camera's object runs a GLSL fragment
// program over what the camera drew, in component order. A switched-off pass is skipped entirely.
//
// The program is the body of a fragment shader without a #version line. It gets
//   in vec2 uv;                 // 0..1 over the camera's viewport
//   uniform sampler2D screen;   // the picture so far
//   uniform vec2 screenSize;    // in pixels
//   uniform float time;         // real seconds (wrapping every hour), for looks that move
//   out vec4 outColor;
// and declares its own uniforms, which inputs set by name (float, vec2..vec4, sampler2D).
// shader names a file under content/ ("shaders/wave.frag") or a built-in program: "builtin/tint"
// (inputs "color" and "amount": the picture times color, mixed in by amount 0..1), or one of the
// looks of EffectPasses.h ("effects/fisheye").

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/render/Texture.h"

namespace engine::render {

struct EffectInputs {
    std::map<std::string, float> floats;
    std::map<std::string, Vec4> vectors;
    std::map<std::string, std::shared_ptr<Texture>> textures;
};

class ScreenEffect : public Behaviour {
public:
    std::string shader = "builtin/tint";
    EffectInputs inputs;

    void setFloat(const std::string& name, float v) { inputs.floats[name] = v; }
    void setVector(const std::string& name, Vec4 v) { inputs.vectors[name] = v; }
    void setColor(const std::string& name, Color c) { inputs.vectors[name] = {c.r, c.g, c.b, c.a}; }
    void setTexture(const std::string& name, std::shared_ptr<Texture> t) {
        inputs.textures[name] = std::move(t);
    }
    float getFloat(const std::string& name, float fallback = 0) const;

    /// The program's text for the current shader name, read once; null (with error) when unreadable.
    const std::string* source(std::string& error);
    /// A pass whose program failed to read or compile is off until its shader name changes.
    bool broken() const { return broken_ && brokenFor_ == shader; }
    void markBroken() {
        broken_ = true;
        brokenFor_ = shader;
    }
    /// Draws this frame: switched on, on an active object, and not broken.
    bool runs() const { return enabledInHierarchy() && !broken(); }

private:
    std::string loadedFor_;
    std::string source_;
    std::string brokenFor_;
    bool broken_ = false;
};

/// Program text of a built-in pass, or null.
const char* builtinEffectSource(const std::string& name);

void registerScreenEffect(Registry& r);

}  // namespace engine::render

template <>
struct engine::FieldTraits<engine::render::EffectInputs> {
    static constexpr const char* typeName = "effectInputs";
    /// {"amount": 0.5, "color": [1, 0, 0, 1]}: numbers and vectors of 2 to 4 numbers.
    static bool read(const Json& j, engine::render::EffectInputs& out, FieldContext& ctx, std::string& error);
    static Json write(const engine::render::EffectInputs& v);
    static void copy(const engine::render::EffectInputs& s, engine::render::EffectInputs& d,
                     const CopyContext&) {
        d = s;
    }
};
