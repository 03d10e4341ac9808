// Calls scheduled by name: `invoke("OnFinalParking", 6)` runs the component's operation after that many
// seconds of scaled time. A call made in frame F never runs in F, even with delay 0; due calls run in
// due-time order, ties in scheduling order; a call runs whatever the component's enabled state and goes
// only with its component's destroy or a cancel.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/handle.h"

namespace platform {

class Component;
struct MethodInfo;

class Scheduler {
 public:
  void add(Component& target, const MethodInfo& method, std::string name, double due, uint64_t frame);
  // Every call of the component with that name; an empty name cancels them all.
  void cancel(const Component& target, std::string_view name);
  bool has(const Component& target, std::string_view name) const;
  // Runs the calls due at `time` that were made before `frame`.
  void runDue(double time, uint64_t frame);

 private:
  struct Call {
    Ref<Component> target;
    const MethodInfo* method;
    std::string name;
    double due;
    uint64_t seq;
    uint64_t frame;
  };
  std::vector<Call> calls_;
  uint64_t nextSeq_ = 0;
};

}  // namespace platform
