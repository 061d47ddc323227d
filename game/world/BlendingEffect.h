#pragma once
// Blends a picture (with its normal map) over what its camera drew, through a shader of the content
// (shaders/blending.frag reads "_BlendTex", "_BumpMap", "_BlendAmount", "_EdgeSharpness",
// "_SeeThroughness" and "_Distortion"). The material is a full-screen pass made on this object on first
// use; without both pictures and the shader the camera's picture is left as it is.

#include <memory>
#include <string>

#include "engine/core/Registry.h"
#include "engine/render/ScreenEffect.h"
#include "engine/render/Sprite.h"

namespace bramko {

class BlendingEffect : public engine::Behaviour {
public:
    /// The pictures given to the material last frame.
    std::shared_ptr<engine::render::Sprite> _lastMainTex, _lastNormalTex;
    /// Where the blend sits between its ends, 0..1.
    float amount = 0.5f;
    float minBlendingValue = 0;
    float maxBlendingValue = 1;
    /// 1 or more.
    float edgeSharpness = 1;
    float seethroughness = 0.2f;
    float distortion = 0.1f;
    std::shared_ptr<engine::render::Sprite> mainTexture;
    std::shared_ptr<engine::render::Sprite> normalTexture;
    /// A shader file of the content ("shaders/blending.frag").
    std::string shader;
    /// Made from shader on first use.
    engine::Ref<engine::render::ScreenEffect> material;

    /// What the material's "_BlendAmount" gets: amount (0..1) between the two ends, kept to 0..1.
    float blendAmount() const;

    void onAfterFrame() override;
    void onDisable() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
