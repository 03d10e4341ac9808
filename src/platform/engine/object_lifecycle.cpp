// Objects and components coming to life: creation, the two-pass wake of a batch, showing and hiding,
// enabling and disabling. Each call runs the hooks it causes before it returns, also inside other hooks;
// a walk re-checks each object as it reaches it, since a nested call may have hidden or woken it already.
#include <algorithm>
#include <unordered_set>

#include "platform/engine/engine.h"

namespace platform {

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* obj = owned.get();
  // The engine owns the object from here on; the caller gets a plain pointer.
  owned_.push_back(std::move(owned));
  if (parent) {
    obj->transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&obj->transform_);
    obj->transform_.worldDirty_ = false;
    obj->transform_.markDirty();
    // A new object's own flag is on, so its activity is simply its parent's. It has no components
    // yet, so no hooks are due.
    obj->activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(obj);
    obj->activeInHierarchy_ = true;
  }
  if (batchDepth_ > 0) batchRoots_.push_back(obj);
  return obj;
}

SceneObject* Engine::instantiate(const Template& tpl, SceneObject* parent) {
  // Holds back the hooks until the whole copy is built; they run when the batch closes on return,
  // unless an outer batch is still open.
  WakeBatch batch(*this);
  return tpl.build(*this, parent);
}

SceneObject* Engine::instantiate(const Template& tpl, Vec3 worldPos, Quat worldRot, SceneObject* parent) {
  // The pose is set inside the batch, so awake already sees where the copy stands.
  WakeBatch batch(*this);
  SceneObject* root = tpl.build(*this, parent);
  if (root) root->transform().setPositionAndRotation(worldPos, worldRot);
  return root;
}

void Engine::keepAcrossLoads(SceneObject* obj) {
  if (!obj) return;
  // The mark goes on the top of the tree, whichever object in it was passed.
  SceneObject& root = obj->transform_.root().object();
  root.keepAcrossLoads_ = true;
}

// Joins the pass lists even if the object is inactive, then wakes the component at once, or leaves
// that to the end of an open batch.
void Engine::registerComponent(Component& c) {
  const uint32_t hooks = c.type().hooks;
  if (hooks & kHookUpdate) updateList_.push_back(&c);
  if (hooks & kHookLateUpdate) lateUpdateList_.push_back(&c);
  if (hooks & kHookFixedUpdate) fixedUpdateList_.push_back(&c);
  SceneObject& obj = c.object();
  if (batchDepth_ > 0) {
    batchRoots_.push_back(&obj);
    return;
  }
  if (!obj.activeInHierarchy_ || obj.destroying_) return;
  awaken(c);
  // awake may have disabled, enabled or destroyed the component or hidden its object, so every
  // condition is checked afresh.
  if (c.enabled_ && !c.isLive() && !c.destroying_ && obj.activeInHierarchy_) enableComponent(c);
}

// ---------------------------------------------------------------------------------------------------------
// Waking a batch
// ---------------------------------------------------------------------------------------------------------

Engine::WakeBatch::WakeBatch(Engine& e) : engine_(e) { ++engine_.batchDepth_; }

// Only the outermost batch wakes anything. Recorded objects are cut down to the topmost ones, each
// taken once: with A, its child B, A again and an unrelated C recorded, B falls to its ancestor
// and the second A to seenTop, and the order becomes A's tree, then C's.
Engine::WakeBatch::~WakeBatch() {
  if (--engine_.batchDepth_ > 0) return;
  std::vector<SceneObject*> recorded;
  // Emptied before any hook runs, so a batch opened inside a hook records into a fresh list.
  recorded.swap(engine_.batchRoots_);
  std::unordered_set<SceneObject*> inBatch(recorded.begin(), recorded.end());
  std::unordered_set<SceneObject*> seenTop;
  std::vector<SceneObject*> order;
  for (SceneObject* o : recorded) {
    bool ancestorRecorded = false;
    // Climbs all the way up, as a recorded ancestor may be several levels above with unrecorded
    // objects between.
    for (Transform* p = o->transform_.parent_; p; p = p->parent_)
      if (inBatch.count(&p->object())) ancestorRecorded = true;
    if (ancestorRecorded || !seenTop.insert(o).second) continue;
    engine_.collectTree(*o, order);
  }
  engine_.wakeObjects(order);
}

// Parents come before their children, and each branch is finished before the next sibling.
void Engine::collectTree(SceneObject& obj, std::vector<SceneObject*>& out) const {
  out.push_back(&obj);
  for (size_t i = 0; i < obj.transform_.children_.size(); ++i)
    collectTree(obj.transform_.children_[i]->object(), out);
}

// Two passes, so that when the first onEnable runs, the batch's other active components have
// already had awake and can be relied on.
void Engine::wakeObjects(const std::vector<SceneObject*>& objects) {
  // Pass 1: awake, tree order, components in declaration order.
  for (SceneObject* obj : objects) {
    // Walks by index and reads the size each time, because a hook may add components and make the
    // vector reallocate.
    for (size_t i = 0; i < obj->components_.size(); ++i) {
      // Checked for each component: an earlier one's hook may have hidden or destroyed the object,
      // and the rest must then stay asleep.
      if (!obj->activeInHierarchy_ || obj->destroying_) break;
      Component& c = *obj->components_[i];
      if (c.hasWoken() || c.destroying_) continue;
      awaken(c);
    }
  }
  // Pass 2: onEnable for those still enabled and active.
  for (SceneObject* obj : objects) {
    for (size_t i = 0; i < obj->components_.size(); ++i) {
      if (!obj->activeInHierarchy_ || obj->destroying_) break;
      Component& c = *obj->components_[i];
      if (c.hasWoken() && c.enabled_ && !c.isLive() && !c.destroying_) enableComponent(c);
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// The component's own steps
// ---------------------------------------------------------------------------------------------------------

void Engine::awaken(Component& c) {
  // Set before the hook, so a call nested inside awake finds the component already at this stage
  // and does not wake it again.
  c.stage_ = Component::Stage::Awake;
  c.awake();
}

// A component that was running before goes from Stopped straight back to Running without a second
// start. Any other becomes Enabled and is queued for its start; startQueued_ keeps it to one entry
// if it is switched off and on again before that start comes.
void Engine::enableComponent(Component& c) {
  const bool started = c.stage_ == Component::Stage::Stopped;
  c.stage_ = started ? Component::Stage::Running : Component::Stage::Enabled;
  if (!started && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.emplace_back(&c);
  }
  c.onEnable();
}

void Engine::disableComponent(Component& c) {
  if (!c.isLive()) return;
  // Remembers whether the start has happened: Running becomes Stopped, while Enabled falls back to
  // Awake.
  c.stage_ = c.stage_ == Component::Stage::Running ? Component::Stage::Stopped : Component::Stage::Awake;
  c.onDisable();
}

void Engine::setComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  if (c.destroying_) return;
  SceneObject& obj = c.object();
  if (enabled) {
    // On an inactive object only the flag changes; wakeObjects reads it when the object is shown.
    if (!obj.activeInHierarchy_ || batchDepth_ > 0) return;
    if (!c.hasWoken()) awaken(c);
    // awake may have switched the component off again or hidden its object, so the flag is read
    // anew.
    if (c.enabled_ && !c.isLive() && obj.activeInHierarchy_ && !c.destroying_) enableComponent(c);
  } else {
    disableComponent(c);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Showing and hiding
// ---------------------------------------------------------------------------------------------------------

void Engine::refreshActiveInHierarchy(SceneObject& obj) {
  const Transform* p = obj.transform_.parent_;
  obj.activeInHierarchy_ = obj.activeSelf_ && (p ? p->object().activeInHierarchy_ : true);
  for (Transform* c : obj.transform_.children_) refreshActiveInHierarchy(c->object());
}

void Engine::setActiveInternal(SceneObject& obj, bool active) {
  if (obj.activeSelf_ == active) return;
  obj.activeSelf_ = active;
  // Under an inactive parent the object's own flag changes but nothing flips in the hierarchy, so
  // no hooks run.
  applyActivityChange(obj);
}

void Engine::applyActivityChange(SceneObject& obj) {
  // Collect the objects whose activity flips, in tree order, before any hook runs.
  std::vector<SceneObject*> tree;
  collectTree(obj, tree);
  std::vector<char> before(tree.size());
  for (size_t i = 0; i < tree.size(); ++i) before[i] = tree[i]->activeInHierarchy_;
  refreshActiveInHierarchy(obj);
  std::vector<SceneObject*> changed;
  // Only real flips count: when a parent is hidden, a child already switched off by its own flag
  // is inactive before and after, and is left out along with its branch.
  for (size_t i = 0; i < tree.size(); ++i)
    if (static_cast<bool>(before[i]) != tree[i]->activeInHierarchy_) changed.push_back(tree[i]);
  if (changed.empty()) return;
  // All flips go the same way as this object's, because its descendants can change only through
  // it.
  if (obj.activeInHierarchy_) {
    if (batchDepth_ > 0) {
      // Recording the top object is enough, as the end of the batch collects its tree again.
      batchRoots_.push_back(&obj);
      return;
    }
    wakeObjects(changed);
  } else {
    // The hidden objects' routines stop for good first, then their live components get onDisable.
    for (SceneObject* o : changed)
      for (auto& c : o->components_) routines_.stopAll(*c);
    for (SceneObject* o : changed) {
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        // An earlier onDisable may have shown the object again, and its components must then stay
        // live.
        if (c.isLive() && !o->activeInHierarchy_) disableComponent(c);
      }
    }
  }
}

}  // namespace platform
