#include "game/bosses/My_2ndBoss_Turrets.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace bramko {

// One cycle at a time: switching the group off and on again starts it afresh.
void My_2ndBoss_Turrets::onEnable() { cycle_ = startSequence(cycle()); }

void My_2ndBoss_Turrets::onDisable() { stopSequence(cycle_); }

engine::Task My_2ndBoss_Turrets::cycle() {
    for (;;) {
        auto* warning = gameObject().getComponent<engine::audio::AudioSource>();
        if (warning) warning->play();
        co_await engine::wait::seconds(kWarningSeconds);
        show(true);
        co_await engine::wait::seconds(kOutSeconds);
        show(false);
        // Looked up again: the source may have gone meanwhile.
        if (auto* source = gameObject().getComponent<engine::audio::AudioSource>()) source->stop();
        co_await engine::wait::seconds(kAwaySeconds);
    }
}

void My_2ndBoss_Turrets::show(bool on) {
    for (const auto& t : turrets)
        if (t) t->setActive(on);
}

void My_2ndBoss_Turrets::registerType(engine::Registry& r) {
    r.add<My_2ndBoss_Turrets>("My_2ndBoss_Turrets", "game").field("turrets", &My_2ndBoss_Turrets::turrets);
}

}  // namespace bramko
