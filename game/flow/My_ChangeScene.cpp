/*
 * Picks a video by the stored language, shows captions against the video's own clock and moves on
 * to scene_name. Two paths lead to the load: the repeating _Check, which notices that the video
 * has stopped, and _Skip, which stops it and calls _Check directly. Both end in loadSoon, and
 * isLoad keeps that sequence from being started twice.
 */
#include "game/flow/My_ChangeScene.h"

#include "engine/core/Store.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "game/flow/FlowSupport.h"
#include "game/foundation/PersistentKeys.h"

namespace bramko {

namespace {
constexpr float kCheckInterval = 1;  // game seconds between checks for the video's end
constexpr float kLoadDelay = 0.2f;   // game seconds from the end to the load
}  // namespace

engine::GameObject* My_ChangeScene::lastCanvasChild() const {
    auto* canvas = world().findFirst<engine::ui::Canvas>();
    // The count is tested first because back() on an empty list is undefined.
    if (!canvas || canvas->transform().childCount() == 0) return nullptr;
    return &canvas->transform().children().back()->gameObject();
}

void My_ChangeScene::onFirstFrame() {
    engine::World& w = world();
    if (engine::GameObject* last = lastCanvasChild()) last->setActive(false);
    video_player = gameObject().getComponent<engine::platform::VideoPlayer>();
    engine::Store& s = w.store();
    std::string language = s.getString(keys::ApplicationLanguage.name);
    if (video_player) {
        if (language == "English") {
            video_player->setClip(english);
            video_player->setMuted(true);
        } else if (language == "Russian") {
            // Russian falls back to the general clip when its own is unset; any language other
            // than these two takes the general clip as well.
            video_player->setClip(ru_localization ? ru_localization : localization);
        } else {
            video_player->setClip(localization);
        }
    }
    flow::recordEntry(w, false);
    if (s.getInt(keys::Special.name) == 0) flow::setCursorVisible(w, unhide_mouse);
    // _Check is found by this string, so it must match the op name given in registerType, which is
    // also why a private method is registered there.
    scheduleRepeating("_Check", 0, kCheckInterval);
}

void My_ChangeScene::onFrame() {
    test_timer += world().time().frameTime;
    // A player who has seen it skips with Enter, Escape or the pad's A or B.
    if (auto* in = engine::input::Input::of(world());
        in && (in->buttonDown("Submit") || in->buttonDown("Cancel")))
        _Skip();
    if (texts.empty() || !video_player) return;
    double t = video_player->time();
    if (!time.empty() && texts[0]) {
        if (t >= time[0]) texts[0]->setActive(true);
        // Runs after the line that shows the caption, so hiding wins once both times have passed.
        // With time[0] = 2 and first_off = 10, the caption is visible from 2 up to 10.
        if (t >= first_off) texts[0]->setActive(false);
    }
    if (texts.size() >= 2 && time.size() >= 2 && texts[1] && t >= time[1]) texts[1]->setActive(true);
}

void My_ChangeScene::_Skip() {
    if (video_player) video_player->stop();
    // Stopping comes first, as _Check returns early while the video plays. Calling it here avoids
    // waiting up to a second for the scheduled run.
    if (!isLoad) _Check();
}

void My_ChangeScene::_Check() {
    // Without a video player the first check goes straight on to the load. If a video ends at 12.3
    // and the next check falls at 13, the load comes at about 13.2.
    if ((video_player && video_player->isPlaying()) || isLoad) return;
    if (engine::GameObject* last = lastCanvasChild()) last->setActive(true);
    isLoad = true;
    startSequence(loadSoon());
}

engine::Task My_ChangeScene::loadSoon() {
    co_await engine::wait::seconds(kLoadDelay);
    world().loadScene(scene_name);
}

void My_ChangeScene::registerType(engine::Registry& r) {
    r.add<My_ChangeScene>("My_ChangeScene", "game")
        .field("english", &My_ChangeScene::english)
        .field("localization", &My_ChangeScene::localization)
        .field("ru_localization", &My_ChangeScene::ru_localization)
        .field("vorgan", &My_ChangeScene::vorgan)
        .field("unhide_mouse", &My_ChangeScene::unhide_mouse)
        .field("scene_name", &My_ChangeScene::scene_name)
        .field("first_off", &My_ChangeScene::first_off)
        .field("time", &My_ChangeScene::time)
        .field("texts", &My_ChangeScene::texts)
        .field("test_timer", &My_ChangeScene::test_timer)
        .op("_Check", &My_ChangeScene::_Check)
        .op("_Skip", &My_ChangeScene::_Skip);
}

}  // namespace bramko
