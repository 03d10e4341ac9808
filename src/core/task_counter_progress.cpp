/*
 * Looks up two int fields by name once in start, keeps pointers to them, and writes their ratio to
 * the shared progress every frame. The pointers lead into the counting component, so counted_ is
 * tested before they are read.
 */
#include "core/task_counter_progress.h"

#include <algorithm>

#include "core/progress.h"

namespace core {

void TaskCounterProgress::reflect(platform::TypeBuilder<TaskCounterProgress>& t) {
  t.field("progress", &TaskCounterProgress::progress).required()
      .field("counter", &TaskCounterProgress::counter).required()
      .field("counterType", &TaskCounterProgress::counterType)
      .field("countField", &TaskCounterProgress::countField)
      .field("limitField", &TaskCounterProgress::limitField);
}

namespace {

const int* intField(platform::Component& c, const std::string& name) {
  const platform::FieldInfo* f = c.type().findField(name);
  // The address is read as a plain int, so lists and other kinds are refused.
  if (!f || f->isList || f->kind != platform::ValueKind::Int) return nullptr;
  return static_cast<const int*>(f->address(c));
}

}  // namespace

void TaskCounterProgress::start() {
  if (!counter) return;
  for (const auto& c : counter->components()) {
    if (c->type().name != counterType) continue;
    count_ = intField(*c, countField);
    limit_ = intField(*c, limitField);
    if (count_ && limit_) {
      counted_ = platform::Ref<platform::Component>(c.get());
      return;
    }
  }
  // A partial match may have left one pointer set.
  count_ = limit_ = nullptr;
  platform::logWarning("TaskCounterProgress: " + counter->name() + " has no " + counterType + " with int fields " +
                       countField + " and " + limitField);
}

float TaskCounterProgress::share() const {
  if (!counted_ || !count_ || !limit_ || *limit_ <= 0) return 0;
  // 3 of 12 gives 0.25; 15 of 12 is held at 1.
  return std::clamp(static_cast<float>(*count_) / static_cast<float>(*limit_), 0.0f, 1.0f);
}

void TaskCounterProgress::update() {
  if (progress && counted_) progress->progressvalue = share();
}

}  // namespace core
