// A template read from a JSON file: its checked plan, built anew for every instance.
#pragma once

#include <memory>

#include "platform/engine/asset.h"
#include "platform/scenefile/scene_plan.h"

namespace platform::scenefile {

class JsonTemplate : public Template {
 public:
  explicit JsonTemplate(Plan plan) : plan_(std::move(plan)) {}

  SceneObject* build(Engine& engine, SceneObject* parent) const override;
  const Plan& plan() const { return plan_; }

 private:
  Plan plan_;
};

}  // namespace platform::scenefile
