// Ctrl-C (SIGINT) and SIGTERM during a game run: the run stops at the end of the frame it is in, says so,
// and exits 128 + the signal (130, 143). Every write to the store is committed as it is made, so what was
// stored before the signal is kept. A second signal ends the process at once.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/module.h"

namespace app {

// Catches SIGINT and SIGTERM from here on.
void catchInterrupts();

// The signal caught, or 0.
int interruptSignal();

// 128 + the signal caught: the exit status of an interrupted run.
int interruptedStatus();

// "SIGINT" or "SIGTERM".
const char* interruptName();

// Stops its engine at the first tick after a signal, so every loop that runs the engine ends there.
class InterruptWatch : public platform::EngineModule {
 public:
  explicit InterruptWatch(platform::Engine& engine) : engine_(engine) {}
  void beforeTick() override;

 private:
  platform::Engine& engine_;
};

}  // namespace app
