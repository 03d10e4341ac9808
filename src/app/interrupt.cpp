#include "app/interrupt.h"

#include <csignal>

namespace app {

namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void onSignal(int signal) { caught = signal; }

}  // namespace

void catchInterrupts() {
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  // The first signal asks the run to stop; should it hang, the second one ends the process.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int interruptSignal() { return caught; }

int interruptedStatus() { return 128 + caught; }

const char* interruptName() { return caught == SIGTERM ? "SIGTERM" : "SIGINT"; }

void InterruptWatch::beforeTick() {
  if (caught) engine_.stop();
}

}  // namespace app
