/*
 * Registers the shared load-out members for this type; its behaviour differs only through the
 * constructor's rules.
 */
#include "machines/road/dumper_controller_transport_mode.h"

#include "core/ui_fadeing.h"
#include "machines/road/dumper_btn_tween.h"
#include "platform/ui/widgets.h"

namespace road {

void DumperControllerTransportMode::reflect(platform::TypeBuilder<DumperControllerTransportMode>& t) { reflectShared(t); }

}  // namespace road
