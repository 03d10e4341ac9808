/*
 * Runs three steps in order from start(): permission, channel, then the reminder, which names the
 * channel by CHANNEL_ID and so needs it registered first. The reminder is built completely before
 * the old ones are cancelled.
 */
#include "services/notification_manager.h"

#include "platform/services/local_notifications.h"

namespace services {

namespace {
constexpr const char* kPostPermission = "android.permission.POST_NOTIFICATIONS";
}

void NotificationManager::reflect(platform::TypeBuilder<NotificationManager>& t) {
  t.field("messages", &NotificationManager::messages).field("Icons", &NotificationManager::Icons);
}

void NotificationManager::start() {
  RequestPermission();
  CreateNotificationChannel();
  ScheduleNotification();
}

// The answer is not waited for: a reminder scheduled without it is simply not shown.
void NotificationManager::RequestPermission() {
  platform::LocalNotifications& n = platform::notifications();
  if (!n.hasPermission(kPostPermission)) n.requestPermission(kPostPermission);
}

void NotificationManager::CreateNotificationChannel() {
  platform::notifications().registerChannel(
      {CHANNEL_ID, "Play Reminder", 4, "Reminds player to return to the game"});
}

void NotificationManager::ScheduleNotification() {
  // Returning here keeps the random pick below from indexing an empty list, and leaves a reminder
  // scheduled earlier in place.
  if (messages.empty()) {
    platform::logWarning("Notification messages list is empty.");
    return;
  }
  platform::Random& random = engine().random();
  platform::LocalNotifications& n = platform::notifications();
  platform::ScheduledNotification reminder;
  reminder.channel = CHANNEL_ID;
  reminder.title = "Hey! \xF0\x9F\x91\x8B";
  reminder.text = messages[random.range(0, static_cast<int>(messages.size()))];
  reminder.smallIcon = "icon_small";
  if (!Icons.empty()) reminder.largeIcon = Icons[random.range(0, static_cast<int>(Icons.size()))];
  reminder.fireAt = n.now() + kReminderDelaySeconds;
  // Cancelling first keeps repeated starts from piling up reminders. It clears all notifications
  // of this service, not just this one, so it has to come before schedule.
  n.cancelAll();
  n.schedule(reminder);
}

}  // namespace services
