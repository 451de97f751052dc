#pragma once

#include <cstdint>
#include <random>

namespace eng {

// The one source of chance in the book, seeded once (--seed), so a run can be replayed.
class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // A whole number from lo to hi, both ends included.
    int between(int lo, int hi) {
        if (hi < lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi)(gen_);
    }
    // A number in [0, 1).
    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(gen_); }

  private:
    std::mt19937_64 gen_;
};

}  // namespace eng
