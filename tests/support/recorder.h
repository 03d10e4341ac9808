// A component that writes every hook it receives into a shared journal, so tests can assert order.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Recorder : public platform::Component {
  ROADCREW_TYPE(Recorder)
 public:
  Journal* journal = nullptr;
  std::string label;

  static void reflect(platform::TypeBuilder<Recorder>& t) {
    t.method("Ping", &Recorder::Ping).method("PingInt", &Recorder::PingInt);
  }

  void awake() override { note("awake"); }
  void onEnable() override { note("onEnable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("lateUpdate"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }
  void onApplicationPause(bool p) override { note(p ? "pause" : "resume"); }
  void Ping() { note("Ping"); }
  void PingInt(int v) { note("PingInt " + std::to_string(v)); }

  void note(const std::string& what) {
    if (journal) journal->push_back(label + ":" + what);
  }
};

// Attaches a recorder that has a journal and label before its awake runs (inside a wake batch).
inline Recorder* addRecorder(platform::SceneObject* obj, Journal& j, std::string label) {
  platform::Engine::WakeBatch batch(obj->engine());
  auto* r = obj->addComponent<Recorder>();
  r->journal = &j;
  r->label = std::move(label);
  return r;
}

// Journal entries whose text after the label matches `hook`.
inline std::vector<std::string> only(const Journal& j, const std::string& hook) {
  std::vector<std::string> out;
  for (const auto& e : j)
    if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0 &&
        e[e.size() - hook.size() - 1] == ':')
      out.push_back(e.substr(0, e.size() - hook.size() - 1));
  return out;
}

}  // namespace testing_support

namespace testing_support {

// Records only the operations called on it by name (responses, messages), none of the hooks.
class CallRecorder : public platform::Component {
  ROADCREW_TYPE(CallRecorder)
 public:
  Journal* journal = nullptr;
  std::string label;

  static void reflect(platform::TypeBuilder<CallRecorder>& t) {
    t.method("Ping", &CallRecorder::Ping).method("PingInt", &CallRecorder::PingInt);
  }
  void Ping() { note("Ping"); }
  void PingInt(int v) { note("PingInt " + std::to_string(v)); }
  void note(const std::string& what) {
    if (journal) journal->push_back(label + ":" + what);
  }
};

inline CallRecorder* addCallRecorder(platform::SceneObject* obj, Journal& j, std::string label) {
  auto* r = obj->addComponent<CallRecorder>();
  r->journal = &j;
  r->label = std::move(label);
  return r;
}

}  // namespace testing_support
