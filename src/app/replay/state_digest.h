// The digest of the game's state a recording keeps every second and at the end, and the comparison a
// replay makes with it: every object's local position, rotation and scale and its active flag, the
// store's keys and values, and the coins.
//
// Objects are numbered in the order a walk of the scene first meets them (roots in order, each tree
// depth first), so two runs that do the same give every object the same number without a name in the
// file; what changed since the last digest is all a digest holds.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/replay/recording.h"
#include "platform/engine/engine.h"

namespace app::replay {

// The object's path from its root ("city__/HUD/Panels/Pause").
std::string objectPath(const platform::SceneObject& obj);

// The state as last seen, kept across digests so each can say only what changed.
class StateTracker {
 public:
  // The store as the run starts: the first digest lists only what changed from it.
  void seedStore(const std::vector<StoreEntry>& entries);
  // Looks at the whole state now; what changed since the last look.
  Digest take(platform::Engine& engine, uint64_t frame);

  size_t objectCount() const { return present_.size() - goneCount_; }
  bool present(uint32_t seq) const { return seq < present_.size() && present_[seq]; }
  const ObjectFields& fields(uint32_t seq) const { return fields_[seq]; }
  size_t numbered() const { return present_.size(); }
  // The path the object had when it was first seen.
  const std::string& name(uint32_t seq) const { return names_[seq]; }
  const std::map<std::string, StoreEntry, std::less<>>& store() const { return store_; }
  int coins() const { return coins_; }
  // A few words on the object's field now, for a divergence message ("(1.5, 0, 2)").
  std::string describe(uint32_t seq, std::string_view field) const;

 private:
  std::unordered_map<uint64_t, uint32_t> seqOf_;  // by instance id
  std::vector<ObjectFields> fields_;
  std::vector<bool> present_;
  std::vector<std::string> names_;
  std::vector<platform::Ref<platform::SceneObject>> objects_;
  size_t goneCount_ = 0;
  std::map<std::string, StoreEntry, std::less<>> store_;
  int coins_ = 0;
};

// What a recording says the state is, digest by digest.
class ExpectedState {
 public:
  // The store the recorded run started with.
  explicit ExpectedState(const std::vector<StoreEntry>& startingStore);
  void apply(const Digest& digest);

  // The first way `actual` differs from it, in words ("object 'city__/Dumper' (12): position ..."); empty
  // when it matches.
  std::string firstDifference(const StateTracker& actual) const;

 private:
  std::vector<std::optional<ObjectFields>> objects_;
  size_t count_ = 0;
  int coins_ = 0;
  std::map<std::string, StoreEntry, std::less<>> store_;
};

}  // namespace app::replay
