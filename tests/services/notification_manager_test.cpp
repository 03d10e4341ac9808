// The play reminder: one pending at a time, due a day after the latest start of its scene, on the
// "play_reminder" channel; an empty message list changes nothing.
#include "services/notification_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/game_types.h"
#include "platform/engine/engine.h"
#include "platform/platform_types.h"
#include "platform/services/local_notifications.h"
#include "platform/store/kv_store.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;

class ReminderTest : public ::testing::Test {
 protected:
  testing_support::TempDir data{"roadcrew-reminder"};
  int64_t clock = 1'800'000'000;

  // One start of the scene holding the manager, on an engine whose store is the data folder's file.
  std::unique_ptr<Engine> startScene(std::vector<std::string> messages, std::vector<std::string> icons = {}) {
    auto engine = std::make_unique<Engine>();
    registerPlatformTypes(engine->registry());
    app::registerGameTypes(engine->registry());
    EXPECT_TRUE(engine->module<KeyValueStore>().open(data.path() / "prefs.sqlite"));
    engine->module<LocalNotifications>().setClock([this] { return clock; });
    SceneObject* o = engine->createObject("Notifications");
    {
      Engine::WakeBatch batch(*engine);
      auto* manager = o->addComponent<services::NotificationManager>();
      manager->messages = std::move(messages);
      manager->Icons = std::move(icons);
    }
    engine->tick();
    return engine;
  }
};

TEST_F(ReminderTest, TwoStartsAnHourApartLeaveOneReminderADayAfterTheSecond) {
  startScene({"Your crew is waiting!", "The road won't build itself."});
  clock += 3600;
  auto engine = startScene({"Your crew is waiting!", "The road won't build itself."});
  const auto pending = engine->module<LocalNotifications>().pending(clock);
  ASSERT_EQ(pending.size(), 1u);
  const ScheduledNotification& r = pending[0];
  EXPECT_EQ(r.fireAt, clock + 24 * 3600);
  EXPECT_EQ(r.channel, "play_reminder");
  EXPECT_EQ(r.title, "Hey! \xF0\x9F\x91\x8B");
  EXPECT_EQ(r.smallIcon, "icon_small");
  EXPECT_TRUE(r.text == "Your crew is waiting!" || r.text == "The road won't build itself.") << r.text;
  EXPECT_EQ(r.largeIcon, "");  // no icons listed: no large icon
  // The channel is registered as the reminder needs it, and the permission asked for.
  const auto channels = engine->module<LocalNotifications>().channels();
  ASSERT_EQ(channels.size(), 1u);
  EXPECT_EQ(channels[0].id, "play_reminder");
  EXPECT_EQ(channels[0].name, "Play Reminder");
  EXPECT_EQ(channels[0].importance, 4);
  EXPECT_EQ(channels[0].description, "Reminds player to return to the game");
  EXPECT_TRUE(engine->module<LocalNotifications>().hasPermission("android.permission.POST_NOTIFICATIONS"));
}

TEST_F(ReminderTest, AnEmptyMessageListWarnsAndKeepsTheEarlierReminder) {
  startScene({"Come back!"}, {"icon_large_1"});
  const int64_t firstDue = clock + 24 * 3600;
  clock += 600;
  auto engine = startScene({});
  EXPECT_TRUE(engine->log().contains("Notification messages list is empty."));
  const auto pending = engine->module<LocalNotifications>().pending(clock);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].fireAt, firstDue);
  EXPECT_EQ(pending[0].largeIcon, "icon_large_1");
}

TEST_F(ReminderTest, TheRemindersTablesLeaveTheGamesKeysAlone) {
  {
    auto engine = startScene({"Come back!"});
    prefs().setInt("TotalCoins", 700);
  }
  Engine engine;
  ASSERT_TRUE(engine.module<KeyValueStore>().open(data.path() / "prefs.sqlite"));
  EXPECT_EQ(engine.module<KeyValueStore>().getInt("TotalCoins"), 700);
  EXPECT_EQ(engine.module<KeyValueStore>().entries().size(), 1u);
  EXPECT_EQ(engine.module<LocalNotifications>().pending(clock).size(), 1u);
}

}  // namespace
