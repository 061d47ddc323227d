/*
 * Mixes voices into a stereo buffer on the render thread, driven by commands queued from other
 * threads. render takes the queue if its lock is free, applies the commands in order, adds up the
 * voices, then applies master gain and the limiter. Stopping only marks a voice; render fades it
 * to zero and then frees its slot. Finished sample buffers travel from retired_ to released_ under
 * the lock, and collect drops them on the main thread.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

Mixer::Mixer() {
    // Both command vectors get the same reserve because render swaps them, so each serves in turn
    // as queue and work list.
    pending_.reserve(1024);
    work_.reserve(1024);
    released_.reserve(kMaxVoices * 2);
    retired_.reserve(kMaxVoices * 2);
}

void Mixer::post(MixCommand c) {
    std::lock_guard<std::mutex> g(lock_);
    pending_.push_back(std::move(c));
}

void Mixer::collect() {
    std::vector<std::shared_ptr<const std::vector<float>>> drop;
    {
        std::lock_guard<std::mutex> g(lock_);
        // The buffers are released when drop leaves scope, after the lock is gone, so freeing
        // memory does not hold up render. The swap leaves released_ without capacity, hence the
        // new reserve.
        drop.swap(released_);
        released_.reserve(kMaxVoices * 2);
    }
}

float Mixer::limit(float x) {
    float a = std::fabs(x);
    if (a <= kLimiterKnee) return x;
    // Above the knee: a tanh shoulder with the same slope at the knee, approaching 1 and never passing it.
    float over = (a - kLimiterKnee) / (1 - kLimiterKnee);
    // An input of 1.0 gives over = 1, tanh about 0.762 and a result of about 0.952.
    float y = kLimiterKnee + (1 - kLimiterKnee) * std::tanh(over);
    return x < 0 ? -y : y;
}

Mixer::Voice* Mixer::find(std::uint32_t id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void Mixer::retire(Voice& v) {
    // Keep the buffer alive until the main thread collects it; never free on this thread when avoidable.
    if (v.samples && retired_.size() < retired_.capacity()) retired_.push_back(std::move(v.samples));
    // Resetting the id to 0 frees the slot. If retired_ was full, this assignment also drops the
    // voice's hold on its samples.
    v = Voice{};
}

void Mixer::apply(const MixCommand& c) {
    switch (c.kind) {
        case MixCommand::Kind::Master: masterTarget_ = std::max(0.0f, c.gain); return;
        case MixCommand::Kind::StopAll:
            for (auto& v : voices_)
                if (v.id) v.stopping = true, v.target = 0;
            return;
        case MixCommand::Kind::Start: {
            Voice* slot = nullptr;
            for (auto& v : voices_)
                if (!v.id) {
                    slot = &v;
                    break;
                }
            if (!slot) {
                // Full: take over the quietest voice rather than refusing the new sound.
                slot = &voices_[0];
                for (auto& v : voices_)
                    if (v.gain < slot->gain) slot = &v;
                retire(*slot);
            }
            slot->id = c.voice;
            slot->samples = c.samples;
            slot->data = c.samples ? c.samples->data() : nullptr;
            slot->channels = std::clamp(c.channels, 1, 2);
            // Counts frames, not floats: 48000 stereo samples make 24000 frames.
            slot->frames = c.samples ? std::int64_t(c.samples->size()) / slot->channels : 0;
            slot->pos = std::max(0.0, c.position);
            // Starts silent so that render ramps the voice up to its target.
            slot->gain = 0;
            slot->wanted = std::max(0.0f, c.gain);
            slot->paused = c.paused;
            slot->target = c.paused ? 0 : slot->wanted;
            slot->pitch = std::clamp(c.pitch, 0.0f, 8.0f);
            slot->loop = c.loop;
            // An empty clip gives its slot back at once, so render never reads null data or wraps
            // by a length of 0.
            if (slot->frames == 0) retire(*slot);
            return;
        }
        case MixCommand::Kind::Update: {
            Voice* v = find(c.voice);
            // A voice that is gone or fading out ignores updates; otherwise a late one could raise
            // its target again.
            if (!v || v->stopping) return;
            v->wanted = std::max(0.0f, c.gain);
            v->pitch = std::clamp(c.pitch, 0.0f, 8.0f);
            v->loop = c.loop;
            v->paused = c.paused;
            v->target = v->paused ? 0 : v->wanted;
            if (c.seek) {
                v->pos = std::max(0.0, c.position);
                if (v->pos >= double(v->frames))
                    v->pos = v->loop ? std::fmod(v->pos, double(v->frames)) : double(v->frames);
            }
            return;
        }
        case MixCommand::Kind::Stop: {
            Voice* v = find(c.voice);
            if (v) v->stopping = true, v->target = 0;
            return;
        }
    }
}

void Mixer::render(float* out, int frames) {
    if (lock_.try_lock()) {
        // work_ was cleared by the previous call, so the swap leaves an empty queue. If the lock
        // was busy, the commands wait in pending_ in their order.
        work_.swap(pending_);
        for (auto& r : retired_) released_.push_back(std::move(r));
        retired_.clear();
        lock_.unlock();
    }
    for (const auto& c : work_) apply(c);
    work_.clear();

    std::fill(out, out + std::size_t(frames) * 2, 0.0f);
    const float step = 1.0f / kRampFrames;
    int active = 0;
    for (auto& v : voices_) {
        if (!v.id) continue;
        ++active;
        for (int f = 0; f < frames; ++f) {
            // Moves at most 1/240 per frame, so 0 to 0.5 takes 120 frames; the last step is cut to
            // the remaining distance.
            if (v.gain != v.target) v.gain += std::clamp(v.target - v.gain, -step, step);
            // A voice that is silent but neither stopping nor paused, such as a muted one, runs on
            // and keeps its place in time.
            if (v.gain == 0 && v.target == 0) {
                if (v.stopping) break;
                if (v.paused) break;  // holds its place until resumed
            }
            auto i0 = std::int64_t(v.pos);
            // The last frame blends into the first when looping, and into itself otherwise.
            std::int64_t i1 = i0 + 1 < v.frames ? i0 + 1 : (v.loop ? 0 : i0);
            auto t = float(v.pos - double(i0));
            float l, r;
            if (v.channels == 1) {
                // Interpolates linearly: position 10.25 takes sample 10 plus a quarter of the step
                // to sample 11.
                l = r = v.data[i0] + (v.data[i1] - v.data[i0]) * t;
            } else {
                l = v.data[i0 * 2] + (v.data[i1 * 2] - v.data[i0 * 2]) * t;
                r = v.data[i0 * 2 + 1] + (v.data[i1 * 2 + 1] - v.data[i0 * 2 + 1]) * t;
            }
            out[f * 2] += l * v.gain;
            out[f * 2 + 1] += r * v.gain;
            v.pos += v.pitch;
            if (v.pos >= double(v.frames)) {
                if (v.loop) {
                    v.pos = std::fmod(v.pos, double(v.frames));
                } else {
                    v.stopping = true;
                    // The clip has run out, so the gain drops to 0 without a fade and the voice is
                    // retired below in this same call.
                    v.target = v.gain = 0;
                    break;
                }
            }
        }
        if (v.stopping && v.gain == 0) retire(v);
    }
    active_.store(active, std::memory_order_relaxed);
    for (int f = 0; f < frames; ++f) {
        if (master_ != masterTarget_) master_ += std::clamp(masterTarget_ - master_, -step, step);
        out[f * 2] = limit(out[f * 2] * master_);
        out[f * 2 + 1] = limit(out[f * 2 + 1] * master_);
    }
}

}  // namespace engine::audio
