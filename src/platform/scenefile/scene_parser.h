// Reading and checking scene, template and asset files into plans. Internal to the scene-file module.
//
// Each reader reports every fault it finds ("FILE: /json/pointer: message") and returns false when
// there was any; the plan is then incomplete and must not be built.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scenefile/scene_plan.h"

namespace platform::scenefile {

// {"objects": [ ... ]}
bool parseScene(Engine& engine, std::string_view text, const std::string& file, Plan& out,
                std::vector<std::string>& errors);
// One object (or one instance of another template) at the top of the file.
bool parseTemplate(Engine& engine, std::string_view text, const std::string& file, Plan& out,
                   std::vector<std::string>& errors);
// {"type": "Progress", "fields": { ... }}
bool parseAsset(Engine& engine, std::string_view text, const std::string& file, ComponentPlan& out,
                std::vector<std::string>& errors);

}  // namespace platform::scenefile
