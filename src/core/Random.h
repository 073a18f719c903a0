#pragma once
// The shared pseudo-random generator. Our own mapping from the raw 32-bit draws
// to a range, so that a seed gives the same sequence on every platform and build.

#include <cstdint>
#include <random>

class Random {
public:
    void seed(std::uint32_t s) { gen_.seed(s); }
    // A whole number 0 <= x < n (n >= 1).
    std::uint32_t below(std::uint32_t n) {
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(gen_()) * n) >> 32);
    }
    // A number 0 <= x < 1 with 32 bits of resolution.
    double unit() { return static_cast<double>(gen_()) / 4294967296.0; }
    std::uint32_t raw() { return static_cast<std::uint32_t>(gen_()); }

private:
    std::mt19937 gen_{5489u};
};

// Seed taken from the clock at start-up.
std::uint32_t ClockSeed();
