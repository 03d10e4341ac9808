/*
 * Turns the scene, the store and the coins into digests that hold only changes, and compares a
 * live state with one rebuilt from such digests. StateTracker::take() walks the scene, numbers new
 * objects, lists what differs from its last look and remembers the new state. ExpectedState
 * applies recorded digests on top of the starting store, so they must all be applied, in order.
 * Object numbers are the shared key: both sides index their objects by them, and a number is not
 * given out twice.
 */
#include "app/replay/state_digest.h"


#include "core/progress_keys.h"
#include "platform/store/kv_store.h"

namespace app::replay {

namespace {

ObjectFields fieldsOf(const platform::SceneObject& obj) {
  const platform::Transform& t = obj.transform();
  const platform::Vec3 p = t.localPosition(), s = t.localScale();
  const platform::Quat q = t.localRotation();
  const float position[] = {p.x, p.y, p.z};
  const float rotation[] = {q.w, q.x, q.y, q.z};
  const float scale[] = {s.x, s.y, s.z};
  // The fields hold hashes, not the values, so a comparison can name the field that differs but
  // can't tell the recorded value; describe() gives the live one only. The values are local, so
  // moving a parent leaves its children's fields alone.
  return {hashFloats(position, 3), hashFloats(rotation, 4), hashFloats(scale, 3), obj.activeSelf()};
}

std::string vec(platform::Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%g, %g, %g)", v.x, v.y, v.z);
  return buf;
}

// differingField() picks from this list by position and describe() compares with the same entries,
// so the order must fit both.
constexpr const char* kFieldNames[] = {"position", "rotation", "scale", "active flag"};

// The first field of the two that differs, or null.
const char* differingField(const ObjectFields& a, const ObjectFields& b) {
  if (a.position != b.position) return kFieldNames[0];
  if (a.rotation != b.rotation) return kFieldNames[1];
  if (a.scale != b.scale) return kFieldNames[2];
  if (a.active != b.active) return kFieldNames[3];
  return nullptr;
}

std::string storeText(const StoreEntry& e) { return e.type + " '" + e.text + "'"; }

}  // namespace

std::string objectPath(const platform::SceneObject& obj) {
  std::string path = obj.name();
  for (const platform::SceneObject* p = obj.parentObject(); p; p = p->parentObject()) path = p->name() + "/" + path;
  return path;
}

void StateTracker::seedStore(const std::vector<StoreEntry>& entries) {
  store_.clear();
  for (const StoreEntry& e : entries) store_[e.key] = e;
}

Digest StateTracker::take(platform::Engine& engine, uint64_t frame) {
  Digest d;
  d.frame = frame;
  d.time = engine.time().unscaledTime;
  std::vector<bool> seen(present_.size(), false);
  std::vector<platform::SceneObject*> stack;
  const auto& roots = engine.roots();
  // Pushed in reverse, so that the first root or child is popped first. With roots A (children B,
  // C) and D, the stack hands out A, B, C, D, and on a first look they get the numbers 0 to 3.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.push_back(*it);
  while (!stack.empty()) {
    platform::SceneObject* obj = stack.back();
    stack.pop_back();
    const auto& children = obj->transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->object());
    const ObjectFields f = fieldsOf(*obj);
    auto [at, added] = seqOf_.try_emplace(obj->instanceId(), static_cast<uint32_t>(present_.size()));
    const uint32_t seq = at->second;
    if (added) {
      // These vectors are all indexed by the object's number and must grow together; seen grows
      // too, so that the loop below covers the new objects.
      fields_.push_back(f);
      present_.push_back(true);
      seen.push_back(true);
      names_.push_back(objectPath(*obj));
      objects_.emplace_back(obj);
      d.changed.emplace_back(seq, f);
      continue;
    }
    seen[seq] = true;
    if (fields_[seq] != f) {
      fields_[seq] = f;
      d.changed.emplace_back(seq, f);
    }
  }
  for (uint32_t seq = 0; seq < seen.size(); ++seq) {
    if (seen[seq] || !present_[seq]) continue;
    present_[seq] = false;
    ++goneCount_;
    d.gone.push_back(seq);
    // An object that left the scene but still exists loses its number, and gets a new one if it
    // comes back. With the old entry kept, it would be found under a number whose present_ flag
    // stays false.
    if (platform::SceneObject* o = objects_[seq].get()) seqOf_.erase(o->instanceId());
    objects_[seq].reset();
  }
  d.objects = objectCount();

  const auto& kv = engine.module<platform::KeyValueStore>();
  std::map<std::string, StoreEntry, std::less<>> now;
  for (const platform::KeyValueStore::Entry& e : kv.entries())
    now[e.key] = {e.key, platform::KeyValueStore::typeName(e.type), e.text};
  for (const auto& [key, entry] : now)
    if (auto it = store_.find(key); it == store_.end() || !(it->second == entry)) d.storeSet.push_back(entry);
  for (const auto& [key, entry] : store_)
    if (!now.count(key)) d.storeRemoved.push_back(key);
  // Replaced only now, since both loops above compare against the store of the last look.
  store_ = std::move(now);
  coins_ = kv.getInt(core::keys::TotalCoins);
  d.coins = coins_;
  return d;
}

std::string StateTracker::describe(uint32_t seq, std::string_view field) const {
  const platform::SceneObject* obj = seq < objects_.size() ? objects_[seq].get() : nullptr;
  if (!obj) return "";
  const platform::Transform& t = obj->transform();
  if (field == kFieldNames[0]) return " (now " + vec(t.localPosition()) + ")";
  // Rotations are compared as quaternions but shown as angles, which are easier to read in a
  // message.
  if (field == kFieldNames[1]) return " (now " + vec(t.localEulerAngles()) + " degrees)";
  if (field == kFieldNames[2]) return " (now " + vec(t.localScale()) + ")";
  return obj->activeSelf() ? " (now active)" : " (now inactive)";
}

ExpectedState::ExpectedState(const std::vector<StoreEntry>& startingStore) {
  for (const StoreEntry& e : startingStore) store_[e.key] = e;
}

void ExpectedState::apply(const Digest& d) {
  for (const auto& [seq, f] : d.changed) {
    // A number past the end makes room: with 3 objects known, a change to number 5 grows the list
    // to 6 and leaves 3 and 4 empty until a change fills them.
    if (seq >= objects_.size()) objects_.resize(seq + 1);
    objects_[seq] = f;
  }
  for (const uint32_t seq : d.gone)
    if (seq < objects_.size()) objects_[seq].reset();
  for (const StoreEntry& e : d.storeSet) store_[e.key] = e;
  for (const std::string& k : d.storeRemoved) store_.erase(k);
  count_ = d.objects;
  coins_ = d.coins;
}

std::string ExpectedState::firstDifference(const StateTracker& actual) const {
  // The larger of the two counts, so that objects only one side knows are looked at as well.
  const size_t n = std::max(objects_.size(), actual.numbered());
  for (uint32_t seq = 0; seq < n; ++seq) {
    const bool recorded = seq < objects_.size() && objects_[seq].has_value();
    const bool here = actual.present(seq);
    if (!recorded && !here) continue;
    if (recorded && !here) {
      // The recording holds numbers but no names, so a name can be given only when this run has
      // numbered the object too.
      if (seq < actual.numbered())
        return "object '" + actual.name(seq) + "' (" + std::to_string(seq) + ") is gone, the recording still has it";
      return "object " + std::to_string(seq) + " of the recording is missing";
    }
    if (!recorded) return "object '" + actual.name(seq) + "' (" + std::to_string(seq) + ") is there, the recording has none";
    if (const char* field = differingField(*objects_[seq], actual.fields(seq)))
      return "object '" + actual.name(seq) + "' (" + std::to_string(seq) + ") differs in its " + field +
             actual.describe(seq, field);
  }
  // The count is stated by the digest itself, so it checks the total apart from the objects
  // rebuilt from changes.
  if (count_ != actual.objectCount())
    return std::to_string(actual.objectCount()) + " objects, the recording has " + std::to_string(count_);
  for (const auto& [key, entry] : store_) {
    auto it = actual.store().find(key);
    if (it == actual.store().end()) return "store key '" + key + "' is missing (recorded " + storeText(entry) + ")";
    if (!(it->second == entry))
      return "store key '" + key + "' is " + storeText(it->second) + ", recorded " + storeText(entry);
  }
  // The loop above starts from the recorded keys and can't see one that only this run has.
  for (const auto& [key, entry] : actual.store())
    if (!store_.count(key)) return "store key '" + key + "' is " + storeText(entry) + ", the recording has no such key";
  if (coins_ != actual.coins())
    return "coins are " + std::to_string(actual.coins()) + ", recorded " + std::to_string(coins_);
  return {};
}

}  // namespace app::replay
