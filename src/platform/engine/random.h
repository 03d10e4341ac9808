// The engine's seeded random generator (main thread only), so a headless run is reproducible.
#pragma once

#include <cstdint>
#include <random>

namespace platform {

class Random {
 public:
  explicit Random(uint64_t seed = 0) : gen_(seed) {}
  void reseed(uint64_t seed) { gen_.seed(seed); }

  // [min, max); min when max <= min.
  int range(int min, int max);
  // [min, max], both ends included.
  float range(float min, float max);
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937_64 gen_;
};

}  // namespace platform
