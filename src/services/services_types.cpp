/*
 * Adds the device service components to the registry, one call per type, so a new component here
 * needs its own line.
 */
#include "services/services_types.h"

#include "services/my_quality_settings.h"
#include "services/notification_manager.h"
#include "services/set_quality.h"
#include "services/system_compatability.h"

namespace services {

void registerTypes(platform::Registry& registry) {
  registry.add<SystemCompatability>();
  registry.add<SetQuality>();
  registry.add<MyQualitySettings>();
  registry.add<NotificationManager>();
}

}  // namespace services
