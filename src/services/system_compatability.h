// The first run's quality choice: the device's memory size picks the engine's quality level and the
// graphics grade that the frame-rate rule (set_quality.h) and the light settings read later. Runs once
// per data folder; "Settings" remembers that it has.
#pragma once

#include "platform/engine/engine.h"

namespace services {

class SystemCompatability : public platform::Component {
  ROADCREW_TYPE(SystemCompatability)
 public:
  static void reflect(platform::TypeBuilder<SystemCompatability>& t);

  void start() override { BestGraphics(); }
  void BestGraphics();
};

struct MemoryGrade {
  int qualityLevel;
  int graphics;  // the grade stored as "Graphics", 1..3
};

// The row of the memory table for a size in megabytes.
MemoryGrade gradeForMemory(int memoryMb);

}  // namespace services
