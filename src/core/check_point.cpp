/*
 * Makes a checkpoint's route number available to the engine by name.
 */
#include "core/check_point.h"

namespace core {

void CheckPoint::reflect(platform::TypeBuilder<CheckPoint>& t) { t.field("CheckPointNo", &CheckPoint::CheckPointNo); }

}  // namespace core
