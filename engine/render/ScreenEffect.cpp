/*
 * Finds the program text of a screen pass and turns its named inputs into JSON and back. The text
 * comes from the program held here, from the built-in looks when the name has their prefix, or
 * from a file under the content root. It is kept in the component until the shader name changes.
 * Reading and writing inputs goes through the FieldTraits functions at the end, apart from the
 * text lookup.
 */
#include "engine/render/ScreenEffect.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/ContentPath.h"
#include "engine/render/EffectPasses.h"

namespace engine::render {

float ScreenEffect::getFloat(const std::string& name, float fallback) const {
    auto it = inputs.floats.find(name);
    return it == inputs.floats.end() ? fallback : it->second;
}

const char* builtinEffectSource(const std::string& name) {
    // Only the rgb of color is used and the picture keeps its alpha. With color (1, 0, 0) and
    // amount 0.5, a white pixel becomes (1, 0.5, 0.5).
    if (name == "builtin/tint")
        return "uniform vec4 color;\n"
               "uniform float amount;\n"
               "void main() {\n"
               "    vec4 c = texture(screen, uv);\n"
               "    outColor = vec4(mix(c.rgb, c.rgb * color.rgb, clamp(amount, 0.0, 1.0)), c.a);\n"
               "}\n";
    return nullptr;
}

// The pointer leads to source_, so its text is replaced by the next call after a shader change. A
// failure leaves source_ empty, which makes the following call try again.
const std::string* ScreenEffect::source(std::string& error) {
    if (loadedFor_ == shader && !source_.empty()) return &source_;
    source_.clear();
    loadedFor_ = shader;
    if (const char* b = builtinEffectSource(shader)) {
        source_ = b;
        return &source_;
    }
    // A name with this prefix is settled here and is never looked up as a content file.
    if (shader.starts_with(kEffectPassPrefix)) {
        source_ = effectPassSource(shader);
        if (source_.empty()) error = "no built-in look '" + shader + "'";
        return source_.empty() ? nullptr : &source_;
    }
    auto file = data::resolveContentPath(world().assets().contentRoot(), shader, "", &error, "shader");
    if (!file) return nullptr;
    auto text = data::readTextFile(*file, &error);
    if (!text) return nullptr;
    source_ = std::move(*text);
    if (source_.empty()) {
        error = file->string() + ": the shader file is empty";
        return nullptr;
    }
    return &source_;
}

void registerScreenEffect(Registry& r) {
    r.add<ScreenEffect>("ScreenEffect", "render")
        .field("shader", &ScreenEffect::shader)
        .field("inputs", &ScreenEffect::inputs);
}

}  // namespace engine::render

namespace engine {

bool FieldTraits<render::EffectInputs>::read(const Json& j, render::EffectInputs& out, FieldContext&,
                                             std::string& error) {
    if (!j.is_object()) {
        error = "expected an object of named inputs like {\"amount\": 0.5, \"color\": [1, 0, 0, 1]}";
        return false;
    }
    // Earlier inputs are dropped, not merged. An entry that fails below leaves out holding the
    // entries read before it.
    out = {};
    for (auto& [k, v] : j.items()) {
        if (v.is_number()) {
            out.floats[k] = v.get<float>();
        } else if (v.is_array() && v.size() >= 2 && v.size() <= 4) {
            // Components left out keep these defaults: [1, 0, 0] becomes (1, 0, 0, 1), an opaque
            // colour, and [3, 4] becomes (3, 4, 0, 1).
            Vec4 x{0, 0, 0, 1};
            float* dst[4] = {&x.x, &x.y, &x.z, &x.w};
            for (size_t i = 0; i < v.size(); ++i) {
                if (!v[i].is_number()) {
                    error = "input '" + k + "': expected numbers";
                    return false;
                }
                *dst[i] = v[i].get<float>();
            }
            out.vectors[k] = x;
        } else {
            error = "input '" + k + "': expected a number or a list of 2 to 4 numbers";
            return false;
        }
    }
    return true;
}

Json FieldTraits<render::EffectInputs>::write(const render::EffectInputs& v) {
    Json j = Json::object();
    for (auto& [k, f] : v.floats) j[k] = f;
    // All four components are written, so a list read as [3, 4] is saved as [3, 4, 0, 1].
    for (auto& [k, x] : v.vectors) j[k] = Json::array({x.x, x.y, x.z, x.w});
    for (auto& [k, t] : v.textures) j[k] = t ? Json(t->source) : Json(nullptr);
    return j;
}

}  // namespace engine
