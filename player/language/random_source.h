// The random source of rand and RND. Every draw reseeds it from the clock
// first; a counter is mixed into the seed so that two draws within the same
// clock tick still differ. A fixed seed makes the sequence repeatable (tests,
// `orb-text --seed`).
#pragma once

#include <cstdint>
#include <optional>

namespace orb {

class RandomSource {
public:
    // Without a seed the source follows the clock.
    explicit RandomSource(std::optional<uint64_t> seed = std::nullopt);

    void Reseed();
    // Uniform in [0, 1).
    double Next();

private:
    std::optional<uint64_t> fixedSeed_;
    uint64_t draws_ = 0;
    uint64_t state_ = 0;
};

} // namespace orb
