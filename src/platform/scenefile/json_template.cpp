/*
 * Builds a template's stored plan under the given parent and returns its first root, or null
 * without one.
 */
#include "platform/scenefile/json_template.h"

namespace platform::scenefile {

SceneObject* JsonTemplate::build(Engine& engine, SceneObject* parent) const {
  const std::vector<SceneObject*> roots = buildPlan(engine, plan_, parent);
  return roots.empty() ? nullptr : roots.front();
}

}  // namespace platform::scenefile
