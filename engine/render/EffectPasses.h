#pragma once
// The built-in looks a camera can be given: full-screen passes named "effects/<name>", each with the
// numeric inputs it reads. They are written for the ScreenEffect mechanism (see ScreenEffect.h); every
// program also gets a few shared helpers (luma, hash, noise, pick, edge) and the uniform `time`.
//
// Inputs are plain floats, named in the table; one left unset reads 0.

#include <span>
#include <string>
#include <string_view>

namespace engine::render {

struct EffectPass {
    std::string_view name;  ///< "fisheye": the shader name is "effects/fisheye"
    std::span<const std::string_view> inputs;
    const char* body;  ///< the program after the shared helpers
};

/// Every built-in look, in a fixed order.
std::span<const EffectPass> effectPasses();
/// The look named `name` ("fisheye", not "effects/fisheye"), or null.
const EffectPass* findEffectPass(std::string_view name);
/// The whole program text for a built-in look's shader name ("effects/fisheye"); empty for any other.
std::string effectPassSource(std::string_view shaderName);

/// Shader names of the built-in looks start with this.
inline constexpr std::string_view kEffectPassPrefix = "effects/";

}  // namespace engine::render
