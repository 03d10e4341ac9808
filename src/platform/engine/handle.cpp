#include "platform/engine/handle.h"

namespace platform {

namespace {
uint64_t nextInstanceId() {
  // Objects are only made on the main thread, but ids must never repeat within a process.
  static uint64_t counter = 0;
  return ++counter;
}
}  // namespace

EngineObject::EngineObject() : handle_(new HandleBlock{this, nextInstanceId(), nullptr}) {}

EngineObject::~EngineObject() {
  handle_->target = nullptr;
  handle_->release();
}

}  // namespace platform
