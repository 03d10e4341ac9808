/*
 * Registers the shared load-out members under this type and adds none of its own.
 */
#include "machines/road/dumper_controller.h"

#include "core/ui_fadeing.h"
#include "machines/road/dumper_btn_tween.h"
#include "platform/ui/widgets.h"

namespace road {

void DumperController::reflect(platform::TypeBuilder<DumperController>& t) { reflectShared(t); }

}  // namespace road
