/*
 * Hands the registry one component class per add call, so a further component needs its header
 * included here and its own line in registerTypes.
 */
#include "frontend/frontend_types.h"

#include "frontend/level_selection.h"
#include "frontend/main_menu.h"
#include "frontend/menu_flyover.h"
#include "frontend/settings_panel.h"
#include "frontend/splash_controller.h"

namespace frontend {

void registerTypes(platform::Registry& registry) {
  registry.add<SplashController>();
  registry.add<MainMenu>();
  registry.add<LevelSelection>();
  registry.add<SettingsPanel>();
  registry.add<MenuFlyover>();
}

}  // namespace frontend
