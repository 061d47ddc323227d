/*
 * Runs a clip's clock and keeps its still and sound in step with it. An enabled player is
 * registered with the Platform; advance moves time_ on, and showFrame passes the sprite along when
 * it differs from the last one. playing_ stays true during a pause, so it takes both flags to tell
 * running from paused, while wantsPlay_ remembers a play request made before there was a clip.
 */
#include "engine/platform/VideoPlayer.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace engine::platform {

audio::AudioSource* VideoPlayer::soundSource(bool create) {
    // Once found or added, the source is kept in source_. With create false the result can be
    // null, so those callers check it.
    if (source_) return source_.get();
    auto* s = gameObject().getComponent<audio::AudioSource>();
    if (!s && create) {
        s = gameObject().addComponent<audio::AudioSource>();
        s->playOnEnable = false;
    }
    source_ = s;
    return s;
}

void VideoPlayer::startSound() {
    if (!clip_ || !clip_->sound) return;
    audio::AudioSource* s = soundSource(true);
    s->clip = clip_->sound;
    s->loop = loop;
    s->mute = muted_;
    s->play();
}

void VideoPlayer::showFrame() {
    const std::string& sprite = currentFrameSprite();
    if (sprite == shown_) return;
    // Recorded before the empty check: a stretch without a sprite is not handed over, yet the same
    // sprite coming back after it counts as a change.
    shown_ = sprite;
    if (sprite.empty()) return;
    GameObject* t = target ? target.get() : &gameObject();
    if (Platform* p = Platform::of(world())) p->showVideoFrame(*t, sprite);
}

const std::string& VideoPlayer::currentFrameSprite() const {
    static const std::string none;
    return clip_ ? clip_->spriteAt(time_) : none;
}

void VideoPlayer::setClip(std::shared_ptr<VideoClip> c) {
    // Read before stop() clears both flags. A paused player counts as playing, so it too starts
    // the new clip from 0. With a null clip, play() just sets wantsPlay_ again.
    bool restart = playing_ || wantsPlay_;
    if (playing_ || paused_) stop();
    clip_ = std::move(c);
    wantsPlay_ = false;
    if (restart && enabledInHierarchy()) play();
}

void VideoPlayer::setMuted(bool m) {
    muted_ = m;
    if (auto* s = soundSource(false)) s->mute = m;
}

void VideoPlayer::play() {
    if (!clip_) {
        wantsPlay_ = true;  // plays once a clip is given
        return;
    }
    if (!enabledInHierarchy()) {
        log::warn("{}: cannot play a switched-off video player", gameObject().name);
        return;
    }
    wantsPlay_ = false;
    // Resuming keeps time_ as it was. Without a pause, play() starts over from 0, even in the
    // middle of a running clip.
    if (paused_) {
        paused_ = false;
        if (auto* s = soundSource(false)) s->resume();
        return;
    }
    time_ = 0;
    playing_ = true;
    startSound();
    showFrame();
}

void VideoPlayer::pause() {
    if (!playing_ || paused_) return;
    paused_ = true;
    if (auto* s = soundSource(false)) s->pause();
}

void VideoPlayer::stop() {
    playing_ = paused_ = wantsPlay_ = false;
    time_ = 0;
    if (auto* s = soundSource(false)) s->stop();
}

void VideoPlayer::setTime(double t) {
    if (!clip_) return;
    // clamp would let NaN through, so a non-finite time becomes 0 first; infinity therefore goes
    // to the start, not the end.
    time_ = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, clip_->length);
    if (auto* s = soundSource(false)) s->setTime(float(time_));
    showFrame();
}

void VideoPlayer::advance(double dt) {
    if (!playing_ || paused_ || !clip_) return;
    time_ += dt;
    if (time_ >= clip_->length) {
        if (loop && clip_->length > 0) {
            // Keeps the overshoot: with length 10, a step to 10.3 goes on at 0.3. The length > 0
            // test above matters because fmod by zero gives NaN.
            time_ = std::fmod(time_, clip_->length);
        } else {
            // Resting on the end keeps the last still current; the next play() begins at 0 again.
            time_ = clip_->length;
            playing_ = false;
            if (auto* s = soundSource(false)) s->stop();
        }
    }
    showFrame();
}

void VideoPlayer::onEnable() {
    if (Platform* p = Platform::of(world()))
        p->addVideoPlayer(*this);
    else
        log::warn("{}: no platform subsystem is installed; the video does not run", gameObject().name);
    if (playOnEnable) play();
}

void VideoPlayer::onDisable() {
    stop();
    if (Platform* p = Platform::of(world())) p->removeVideoPlayer(*this);
}

void registerVideoPlayer(Registry& r) {
    r.add<VideoPlayer>("VideoPlayer", "platform")
        .property("clip", &VideoPlayer::clip, &VideoPlayer::setClip)
        .property("muted", &VideoPlayer::muted, &VideoPlayer::setMuted)
        .field("playOnEnable", &VideoPlayer::playOnEnable)
        .field("loop", &VideoPlayer::loop)
        .field("target", &VideoPlayer::target)
        .op("play", &VideoPlayer::play)
        .op("pause", &VideoPlayer::pause)
        .op("stop", &VideoPlayer::stop);
}

}  // namespace engine::platform
