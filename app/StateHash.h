#pragma once
// The world state hash: one number that changes when anything a run's outcome is made of changes, so
// two runs can be compared frame by frame (--hash-every, --dump, replays of recordings).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace bramko {

/// Hashes the clocks (frame count, game, real and physics time, time scale), the active scene's
/// name, every live object in creation order (path, tag, layer, active flags, world position,
/// rotation and scale, and each component's type, enabled flag and registered field values, a
/// body's velocities among them), the persistent store and the random generator's state. An FNV-1a
/// style hash (64 bits, eight bytes a step) over a fixed layout; floating-point values by their
/// bits, so equal hashes mean bit-equal states.
std::uint64_t stateHash(engine::World& world);

/// The hash as 16 lowercase hexadecimal digits.
std::string hashText(std::uint64_t hash);

/// Hashes after frames for a run: prints "hash N HEX" on standard output after every `printEvery`
/// frames (0: never), N being the frames run so far, and compares with a recording's hashes.
class HashWatch {
public:
    /// recorded: the hashes a recording holds, one after every recordedEvery frames (may be empty).
    HashWatch(std::int64_t printEvery, std::vector<std::uint64_t> recorded, std::int64_t recordedEvery)
        : printEvery_(printEvery), recorded_(std::move(recorded)), recordedEvery_(recordedEvery) {}
    /// After framesRun frames. False with a message at the first recorded hash the run departs from.
    bool afterFrame(engine::World& world, std::int64_t framesRun, std::string& error);

private:
    std::int64_t printEvery_ = 0;
    std::vector<std::uint64_t> recorded_;
    std::int64_t recordedEvery_ = 1;
};

}  // namespace bramko
