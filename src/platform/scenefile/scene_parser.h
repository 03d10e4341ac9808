// Reading and checking scene, template and asset files into plans. Internal to the scene-file module.
//
// Each reader reports every fault it finds ("FILE: /json/pointer: message") and returns false when
// there was any; the plan is then incomplete and must not be built.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scenefile/content_loader.h"
#include "platform/scenefile/json_values.h"
#include "platform/scenefile/scene_plan.h"

namespace platform::scenefile {

// The JSON of each file read, with the exact text it was read from. Only the first text of a file is kept:
// a file that reads otherwise later (one rewritten while the game runs, the level a fuzz target rewrites
// for every input) is parsed afresh each time. Nothing bound to an engine is kept, so engines may share it.
class ParsedDocuments {
 public:
  std::shared_ptr<const Json> find(const std::string& file, std::string_view text) const;
  std::shared_ptr<const Json> keep(const std::string& file, std::string_view text, Json doc);

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<const Json> doc;
  };
  mutable std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> documents_;
};

// Each reader takes the JSON of `text` from `documents` when it holds that file with that very text, and
// keeps it there once read without a fault; null reads it afresh.

// {"objects": [ ... ]}
bool parseScene(Engine& engine, std::string_view text, const std::string& file, Plan& out,
                std::vector<std::string>& errors, ParsedDocuments* documents = nullptr);
// One object (or one instance of another template) at the top of the file.
bool parseTemplate(Engine& engine, std::string_view text, const std::string& file, Plan& out,
                   std::vector<std::string>& errors, ParsedDocuments* documents = nullptr);
// {"type": "Progress", "fields": { ... }}
bool parseAsset(Engine& engine, std::string_view text, const std::string& file, ComponentPlan& out,
                std::vector<std::string>& errors, ParsedDocuments* documents = nullptr);

}  // namespace platform::scenefile
