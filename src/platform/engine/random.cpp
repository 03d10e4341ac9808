#include "platform/engine/random.h"

namespace platform {

int Random::range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen_);
}

float Random::range(float min, float max) {
  if (max <= min) return min;
  // The closed interval: draw on a fine integer grid so both ends can come out.
  constexpr uint32_t kSteps = 1u << 24;
  std::uniform_int_distribution<uint32_t> d(0, kSteps);
  return min + (max - min) * (static_cast<float>(d(gen_)) / static_cast<float>(kSteps));
}

}  // namespace platform
