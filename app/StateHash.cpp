/*
 * Folds the world's state into one 64-bit number and checks a run against recorded numbers.
 * stateHash feeds a single Fnv in a fixed order: clocks, scene name, objects with their
 * components, store, random generator. A step depends on those before it, so order and widths are
 * part of the result, and changing either makes earlier recordings fail to match. HashWatch
 * decides after which frames to hash, then prints, compares or both.
 */
#include "app/StateHash.h"

#include <bit>
#include <cstdio>
#include <cstring>

#include "engine/core/Store.h"

namespace bramko {

namespace {

// A step xors a word into the state and multiplies by the prime. Eleven bytes take one step of
// eight and three of one. Words are read in the machine's own byte order.
class Fnv {
public:
    // Eight bytes a step (then the rest one by one): the hash follows every frame of a recording,
    // so it must cost little beside the frame.
    void bytes(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (; n >= 8; b += 8, n -= 8) {
            std::uint64_t w;
            // memcpy, as `b` may not be aligned for a 64-bit read.
            std::memcpy(&w, b, 8);
            mix(w);
        }
        for (; n > 0; ++b, --n) mix(*b);
    }
    template <class T>
    void value(T v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
    void text(std::string_view s) {
        // The length goes first so that neighbouring texts cannot run together: "ab", "c" and "a",
        // "bc" are fed differently.
        value(std::uint64_t(s.size()));
        bytes(s.data(), s.size());
    }
    void json(const engine::Json& j) {
        using T = engine::Json::value_t;
        // The type goes in first, so 1, 1.0 and true are told apart, and null, which has no value
        // to add, still counts.
        value(std::uint8_t(j.type()));
        switch (j.type()) {
            case T::boolean: value(j.get<bool>()); break;
            case T::number_integer: value(j.get<std::int64_t>()); break;
            case T::number_unsigned: value(j.get<std::uint64_t>()); break;
            case T::number_float: value(std::bit_cast<std::uint64_t>(j.get<double>())); break;
            case T::string: text(j.get_ref<const std::string&>()); break;
            case T::array:
                value(std::uint64_t(j.size()));
                for (const auto& x : j) json(x);
                break;
            case T::object:
                value(std::uint64_t(j.size()));
                for (auto it = j.begin(); it != j.end(); ++it) {
                    text(it.key());
                    json(it.value());
                }
                break;
            default: break;
        }
    }
    std::uint64_t result() const { return h_; }
    void mix(std::uint64_t w) { h_ = (h_ ^ w) * kPrime; }

private:
    static constexpr std::uint64_t kOffset = 0xcbf29ce484222325ull;
    static constexpr std::uint64_t kPrime = 0x100000001b3ull;
    std::uint64_t h_ = kOffset;
};

void hashComponent(Fnv& h, const engine::Component& c) {
    h.text(c.typeName());
    h.value(c.enabled());
    if (!c.type()) return;
    // The type fixes its fields and their order, so their values alone say the state.
    for (const engine::FieldInfo& f : c.type()->fields) {
        // write makes the whole value before json adds any of it, so a field that throws leaves
        // only its message in the hash.
        try {
            h.json(f.write(c));
        } catch (const std::exception& e) {
            h.text(e.what());
        }
    }
}

void hashObject(Fnv& h, engine::GameObject& o) {
    h.text(o.path());
    h.text(o.tag);
    h.value(o.layer());
    h.value(o.activeSelf());
    h.value(o.activeInHierarchy());
    engine::Transform& t = o.transform();
    engine::Vec3 p = t.position();
    engine::Quat q = t.rotation();
    engine::Vec3 s = t.worldScale();
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z})
        h.value(std::bit_cast<std::uint32_t>(v));
    hashComponent(h, t);
    h.value(std::uint64_t(o.components().size()));
    for (auto& c : o.components()) hashComponent(h, *c);
}

}  // namespace

std::uint64_t stateHash(engine::World& world) {
    Fnv h;
    const engine::Time& t = world.time();
    h.value(t.frameCount);
    for (double v : {t.time, t.unscaledTime, t.fixedTime}) h.value(std::bit_cast<std::uint64_t>(v));
    h.value(std::bit_cast<std::uint32_t>(t.timeScale));
    h.text(world.activeScene().name);
    std::vector<engine::GameObject*> objects = world.allObjects();
    h.value(std::uint64_t(objects.size()));
    for (engine::GameObject* o : objects) hashObject(h, *o);
    for (auto& [key, value] : world.store().entries()) {
        h.text(key);
        h.value(std::uint8_t(engine::kindOf(value)));
        std::visit(
            [&h](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::string>)
                    h.text(v);
                else
                    h.value(v);
            },
            value);
    }
    // The generator's whole state: its words and its position in them (no padding between them).
    const std::mt19937_64& random = world.random().engine();
    static_assert(std::is_trivially_copyable_v<std::mt19937_64>);
    h.bytes(&random, sizeof random);
    return h.result();
}

std::string hashText(std::uint64_t hash) {
    static const char* const kDigits = "0123456789abcdef";
    std::string s(16, '0');
    // Fills from the right with the lowest four bits each time: 0x2f puts f last, 2 before it and
    // leaves zeros ahead, so the text keeps the 16 digits parseHash asks for.
    for (int i = 15; i >= 0; --i, hash >>= 4) s[std::size_t(i)] = kDigits[hash & 15];
    return s;
}

bool HashWatch::afterFrame(engine::World& world, std::int64_t framesRun, std::string& error) {
    const bool print = printEvery_ > 0 && framesRun % printEvery_ == 0;
    // The hash after n * recordedEvery_ frames is entry n - 1. With three hashes, one every 10
    // frames, counts 10, 20 and 30 are compared; at 40 the quotient 4 is past the end, so a replay
    // may run on beyond its recording. recordedEvery_ must be 1 or more.
    const bool compare = !recorded_.empty() && framesRun % recordedEvery_ == 0 &&
                         std::uint64_t(framesRun / recordedEvery_) <= recorded_.size();
    // Hashing walks all the objects, so frames that need no hash skip it.
    if (!print && !compare) return true;
    std::uint64_t h = stateHash(world);
    if (print) {
        std::printf("hash %lld %s\n", static_cast<long long>(framesRun), hashText(h).c_str());
        std::fflush(stdout);
    }
    if (compare) {
        std::uint64_t want = recorded_[std::size_t(framesRun / recordedEvery_ - 1)];
        if (h != want) {
            // Timeline events count frames from 0: the frame that ended at framesRun is framesRun - 1.
            const std::int64_t last = framesRun - 1, first = framesRun - recordedEvery_;
            // With a hash every 10 frames and a mismatch at count 20, the message says between
            // frames 10 and 19, as the hash at count 10 had matched.
            error = "the replay departs from the recording " +
                    (recordedEvery_ > 1
                         ? "between frames " + std::to_string(first) + " and " + std::to_string(last)
                         : "in frame " + std::to_string(last)) +
                    " (frames count from 0, as timeline events do): state hash " + hashText(h) +
                    " after it, recorded " + hashText(want);
            if (recordedEvery_ > 1)
                error += " (the recording has a hash every " + std::to_string(recordedEvery_) + " frames)";
            return false;
        }
    }
    return true;
}

}  // namespace bramko
