// The digest a recording keeps and a replay compares: it says only what changed, and a difference is
// named by the object's path and field, the store's key, or the coins.
#include "app/replay/state_digest.h"

#include <gtest/gtest.h>

#include "platform/store/kv_store.h"

namespace app::replay {
namespace {

// A chain of three objects, each the child of the one before. Trackers number them from 0 in this
// order, so the truck is 1, the bucket 2, and an object created later gets 3; the expected
// messages contain these numbers.
class Digests : public ::testing::Test {
 protected:
  Digests() {
    root_ = engine_.createObject("city__");
    truck_ = engine_.createObject("Dumper", root_);
    bucket_ = engine_.createObject("Bucket", truck_);
  }
  // The recorded run's digests, read by the replay's expectation, against the same engine now.
  std::string differenceAfter(const std::function<void()>& change) {
    // Both trackers watch the same engine, so the two runs differ only in when a digest is taken.
    StateTracker recorded, replayed;
    ExpectedState expected({});
    expected.apply(recorded.take(engine_, 0));
    replayed.take(engine_, 0);
    // Before the change the two must agree, or the difference returned below could come from
    // something else.
    EXPECT_EQ(expected.firstDifference(replayed), "");
    change();
    // Only the replayed side moves on. The expectation still holds frame 0, so what it reports is
    // the change itself.
    replayed.take(engine_, 1);
    return expected.firstDifference(replayed);
  }
  platform::Engine engine_;
  platform::SceneObject* root_;
  platform::SceneObject* truck_;
  platform::SceneObject* bucket_;
};

TEST_F(Digests, AFirstDigestHasEveryObjectAndTheNextOnlyWhatChanged) {
  StateTracker tracker;
  const Digest first = tracker.take(engine_, 0);
  EXPECT_EQ(first.objects, 3u);
  ASSERT_EQ(first.changed.size(), 3u);
  EXPECT_EQ(tracker.name(2), "city__/Dumper/Bucket");
  bucket_->transform().setLocalPosition({0, 1, 0});
  const Digest second = tracker.take(engine_, 60);
  ASSERT_EQ(second.changed.size(), 1u);
  EXPECT_EQ(second.changed[0].first, 2u);
  // Each digest is compared with the one before, not with the first: the bucket's move was told at
  // frame 60, so nothing is left to tell.
  EXPECT_TRUE(tracker.take(engine_, 120).changed.empty());
}

TEST_F(Digests, NameTheObjectAndTheFieldThatDiffer) {
  EXPECT_EQ(differenceAfter([&] { bucket_->transform().setLocalPosition({1.5f, 0, 2}); }),
            "object 'city__/Dumper/Bucket' (2) differs in its position (now (1.5, 0, 2))");
  EXPECT_NE(differenceAfter([&] { truck_->transform().setLocalEulerAngles({0, 90, 0}); })
                .find("object 'city__/Dumper' (1) differs in its rotation"),
            std::string::npos);
  EXPECT_NE(differenceAfter([&] { truck_->transform().setLocalScale({2, 2, 2}); }).find("differs in its scale"),
            std::string::npos);
  EXPECT_EQ(differenceAfter([&] { bucket_->setActive(false); }),
            "object 'city__/Dumper/Bucket' (2) differs in its active flag (now inactive)");
}

TEST_F(Digests, NameObjectsThatCameOrWentAndTheStoreAndTheCoins) {
  // The new object has no parent, so its path is its bare name.
  EXPECT_EQ(differenceAfter([&] { engine_.createObject("Extra"); }),
            "object 'Extra' (3) is there, the recording has none");
  // The expectation began with an empty store, so any key found now is new to it.
  EXPECT_EQ(differenceAfter([&] { engine_.module<platform::KeyValueStore>().setInt("LevelLock", 2); }),
            "store key 'LevelLock' is int '2', the recording has no such key");
}

TEST_F(Digests, AStoreWriteAndTheCoinsAreComparedFromTheStartingStore) {
  auto& store = engine_.module<platform::KeyValueStore>();
  store.setInt("TotalCoins", 100);
  const std::vector<StoreEntry> start{{"TotalCoins", "int", "100"}};
  StateTracker recorded, replayed;
  // Both trackers and the expectation begin from the same entries, so the 100 coins already there
  // do not count as a change.
  recorded.seedStore(start);
  replayed.seedStore(start);
  ExpectedState expected(start);
  // The recorded run earns 50; the replay earns 40.
  store.setInt("TotalCoins", 150);
  // Taken before the store is set to 140, because both runs share this one store and a later
  // digest would record the replay's value.
  const Digest d = recorded.take(engine_, 60);
  EXPECT_EQ(d.storeSet, (std::vector<StoreEntry>{{"TotalCoins", "int", "150"}}));
  EXPECT_EQ(d.coins, 150);
  expected.apply(d);
  store.setInt("TotalCoins", 140);
  replayed.take(engine_, 60);
  // The coins differ as well, 140 against 150, but only the first difference is returned and the
  // store key comes before them.
  EXPECT_EQ(expected.firstDifference(replayed), "store key 'TotalCoins' is int '140', recorded int '150'");
}

}  // namespace
}  // namespace app::replay
