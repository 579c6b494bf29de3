#pragma once

#include <cstdint>

// A small deterministic pseudo-random generator (SplitMix64). Every picture,
// and every part of a picture that places things at random, seeds its own
// instance with a fixed value, so the painted pixels are the same on every
// run and every machine.
class Random
{
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A whole number in [low, high], both ends included.
    int between(int low, int high)
    {
        const auto span = static_cast<std::uint64_t>(high - low + 1);
        return low + static_cast<int>(next() % span);
    }

    // True with the given chance, given in percent.
    bool chance(int percent) { return between(0, 99) < percent; }

    // A number in [low, high), from the top 24 bits of the next draw.
    float uniform(float low, float high)
    {
        const float t = float(next() >> 40) * (1.0f / 16777216.0f);
        return low + (high - low) * t;
    }

private:
    std::uint64_t state_;
};
