#include "player/language/random_source.h"

#include <chrono>

namespace orb {
namespace {

// splitmix64: a full-period mixer of 64-bit states.
uint64_t Mix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

RandomSource::RandomSource(std::optional<uint64_t> seed) : fixedSeed_(seed) {
    Reseed();
}

void RandomSource::Reseed() {
    uint64_t base =
        fixedSeed_
            ? *fixedSeed_
            : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    state_ = base ^ (draws_ * 0xD1B54A32D192ED03ull);
}

double RandomSource::Next() {
    ++draws_;
    return static_cast<double>(Mix(state_) >> 11) * 0x1.0p-53;
}

} // namespace orb
