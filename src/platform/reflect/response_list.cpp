/*
 * Builds lists of calls by name and runs them in order. The add functions look up the method on
 * the target's type once and store the result, so invoke() does no name search. Object entries
 * carry no resolved method and go directly to setActive().
 */
#include "platform/reflect/response_list.h"

#include "platform/engine/object.h"

namespace platform {

void ResponseList::invoke() const {
  // Copy: a response may change the list's owner (even destroy it) while we walk.
  const std::vector<Entry> entries = entries_;
  for (const Entry& e : entries) {
    EngineObject* target = e.target.rawTarget();
    if (!target) continue;
    if (e.kind == TargetKind::Object) {
      // Anything but a bool true deactivates the object, including a missing argument or an int 1.
      const bool* on = std::get_if<bool>(&e.arg);
      static_cast<SceneObject*>(target)->setActive(on ? *on : false);
    } else if (e.resolved) {
      // Entries from addEntry() may lack a resolved method; they are skipped silently.
      e.resolved->call(*target, e.arg);
    }
  }
}

void ResponseList::addSetActive(SceneObject* target, bool active) {
  Entry e;
  e.kind = TargetKind::Object;
  e.target.resetTo(target);
  e.method = "SetActive";
  e.arg = active;
  entries_.push_back(std::move(e));
}

bool ResponseList::add(Component* target, const std::string& method, Arg arg) {
  if (!target) return false;
  const MethodInfo* m = target->type().findMethod(method);
  if (!m) return false;
  // m points into the type's method list, so that list must not grow or go away while the entry
  // exists.
  entries_.push_back({TargetKind::Component, RefBase(target), method, m, std::move(arg)});
  return true;
}

bool ResponseList::add(Asset* target, const std::string& method, Arg arg) {
  if (!target) return false;
  const MethodInfo* m = target->type().findMethod(method);
  if (!m) return false;
  entries_.push_back({TargetKind::Asset, RefBase(target), method, m, std::move(arg)});
  return true;
}

}  // namespace platform
