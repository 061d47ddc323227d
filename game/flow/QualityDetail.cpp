#include "game/flow/QualityDetail.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace bramko {

// The detail is the first child, so this component keeps hearing the setting while it is hidden.
void QualityDetail::follow(int level) {
    if (transform().childCount() > 0) transform().child(0)->gameObject().setActive(level >= minLevel);
}

void QualityDetail::onEnable() {
    auto* p = engine::platform::Platform::of(world());
    if (!p) return;
    engine::Ref<QualityDetail> self(this);
    listener_ = p->addQualityListener([self](int level) {
        if (self) self->follow(level);
    });
    follow(p->qualityLevel());
}

void QualityDetail::onDisable() {
    if (auto* p = engine::platform::Platform::of(world()); p && listener_)
        p->removeQualityListener(listener_);
    listener_ = 0;
}

void QualityDetail::registerType(engine::Registry& r) {
    r.add<QualityDetail>("QualityDetail", "game").field("minLevel", &QualityDetail::minLevel);
}

}  // namespace bramko
