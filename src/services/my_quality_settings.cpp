/*
 * Adjusts shadow distance and light intensity once, at start, from the stored mode, level and
 * graphics setting.
 */
#include "services/my_quality_settings.h"

#include "core/progress_keys.h"
#include "platform/store/kv_store.h"
#include "platform/ui/render.h"

namespace services {

void MyQualitySettings::reflect(platform::TypeBuilder<MyQualitySettings>& t) {
  t.field("Directional_light", &MyQualitySettings::Directional_light);
}

void MyQualitySettings::start() {
  const platform::KeyValueStore& store = platform::prefs();
  // Otherwise the shadow distance stays as it was; here level 0 gets 40 and any other 200. The
  // light is dimmed either way.
  if (core::storedProgress(core::keys::SelectedMode) == static_cast<int>(core::GameMode::Bridge) &&
      store.getInt(core::keys::Graphics) >= 3) {
    const float distance = core::storedProgress(core::keys::CurrentLevel) == 0 ? 40 : 200;
    engine().module<platform::RenderModule>().setShadowDistance(distance);
  }
  if (Directional_light) Directional_light->setIntensity(0.5f);
}

}  // namespace services
