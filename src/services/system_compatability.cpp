#include "services/system_compatability.h"

#include "core/progress_keys.h"
#include "platform/engine/app.h"
#include "platform/store/kv_store.h"
#include "platform/ui/render.h"

namespace services {

void SystemCompatability::reflect(platform::TypeBuilder<SystemCompatability>& t) {
  t.method("BestGraphics", &SystemCompatability::BestGraphics);
}

MemoryGrade gradeForMemory(int memoryMb) {
  // A size exactly on a boundary (2400, 3600, 5600 MB) goes with the bigger memories, so that every
  // device gets a level and a grade.
  if (memoryMb < 2400) return {0, 1};
  if (memoryMb < 3600) return {1, 2};
  if (memoryMb < 5600) return {2, 3};
  return {3, 3};
}

void SystemCompatability::BestGraphics() {
  platform::KeyValueStore& store = platform::prefs();
  if (store.getInt(core::keys::Settings) != 0) return;
  const MemoryGrade grade = gradeForMemory(engine().module<platform::AppModule>().systemMemoryMb());
  engine().module<platform::RenderModule>().setQualityLevel(grade.qualityLevel, true);
  store.setInt(core::keys::Graphics, grade.graphics);
  store.setInt(core::keys::Settings, 1);
}

}  // namespace services
