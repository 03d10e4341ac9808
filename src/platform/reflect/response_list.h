// Response lists: a scene-set list of calls {target, operation, optional argument}, run in order.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/handle.h"
#include "platform/reflect/registry.h"

namespace platform {

class SceneObject;
class Component;
class Asset;

class ResponseList {
 public:
  enum class TargetKind { Object, Component, Asset };

  struct Entry {
    TargetKind kind = TargetKind::Object;
    RefBase target;
    std::string method;
    const MethodInfo* resolved = nullptr;  // null for an object's SetActive
    Arg arg;
  };

  // Runs every entry in order whatever the target's state, skipping targets that are gone.
  void invoke() const;

  // Building in code (the loader builds them from scene files).
  void addSetActive(SceneObject* target, bool active);
  // False when the component or asset has no such operation.
  bool add(Component* target, const std::string& method, Arg arg = {});
  bool add(Asset* target, const std::string& method, Arg arg = {});
  void addEntry(Entry e) { entries_.push_back(std::move(e)); }

  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace platform
