#include "world/world_types.h"

#include "world/drrill_rotate.h"
#include "world/trafic_scale_manage.h"

namespace world {

void registerTypes(platform::Registry& registry) {
  registry.add<TraficScaleManage>();
  registry.add<DrrillRotate>();
}

}  // namespace world
