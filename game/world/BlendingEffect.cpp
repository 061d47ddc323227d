/*
 * Drives a full-screen pass from this component's fields, once per frame after the updates. The
 * pass is created the first time both pictures and the shader are set, and is switched off, not
 * removed, when one of them goes missing or this component is disabled. The last pictures are
 * remembered so that textures are handed over again only when they change.
 */
#include "game/world/BlendingEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace bramko {

float BlendingEffect::blendAmount() const {
    // Ends 0.2 and 0.6 with amount 0.5 give 0.4; amount 2 counts as 1 and gives 0.6. The outer
    // clamp covers ends set outside 0..1.
    return engine::clamp01(minBlendingValue +
                           engine::clamp01(amount) * (maxBlendingValue - minBlendingValue));
}

// After the frame's moments and before the cameras draw: the pass then runs with this frame's numbers.
void BlendingEffect::onAfterFrame() {
    const bool ready = mainTexture && normalTexture && !shader.empty();
    if (!ready) {
        if (material) material->setEnabled(false);
        return;
    }
    if (!material) {
        material = gameObject().addComponent<engine::render::ScreenEffect>();
        material->shader = shader;
        // A new pass gets both pictures here whatever the remembered ones hold: those are
        // registered fields and could already match, which would skip the change tests below.
        material->setTexture("_BlendTex", mainTexture->texture);
        material->setTexture("_BumpMap", normalTexture->texture);
    }
    material->shader = shader;
    // Undoes an earlier switch-off, whether by missing inputs or by onDisable.
    material->setEnabled(true);
    if (mainTexture != _lastMainTex) material->setTexture("_BlendTex", mainTexture->texture);
    if (normalTexture != _lastNormalTex) material->setTexture("_BumpMap", normalTexture->texture);
    material->setFloat("_BlendAmount", blendAmount());
    material->setFloat("_EdgeSharpness", edgeSharpness);
    material->setFloat("_SeeThroughness", seethroughness);
    material->setFloat("_Distortion", distortion);
    _lastMainTex = mainTexture;
    _lastNormalTex = normalTexture;
}

void BlendingEffect::onDisable() {
    // The pass is a component of its own, so it is switched off explicitly.
    if (material) material->setEnabled(false);
}

void BlendingEffect::registerType(engine::Registry& r) {
    r.add<BlendingEffect>("BlendingEffect", "game")
        .field("_lastMainTex", &BlendingEffect::_lastMainTex)
        .field("_lastNormalTex", &BlendingEffect::_lastNormalTex)
        .field("amount", &BlendingEffect::amount)
        .field("minBlendingValue", &BlendingEffect::minBlendingValue)
        .field("maxBlendingValue", &BlendingEffect::maxBlendingValue)
        .field("edgeSharpness", &BlendingEffect::edgeSharpness)
        .field("seethroughness", &BlendingEffect::seethroughness)
        .field("distortion", &BlendingEffect::distortion)
        .field("mainTexture", &BlendingEffect::mainTexture)
        .field("normalTexture", &BlendingEffect::normalTexture)
        .field("shader", &BlendingEffect::shader)
        .field("material", &BlendingEffect::material);
}

}  // namespace bramko
