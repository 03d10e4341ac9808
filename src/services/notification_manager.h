// Keeps one come-back-and-play reminder on the device: each start of its scene asks for the permission,
// registers the reminder channel and moves the reminder to a day later.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"

namespace services {

class NotificationManager : public platform::Component {
  ROADCREW_TYPE(NotificationManager)
 public:
  static constexpr const char* CHANNEL_ID = "play_reminder";
  static constexpr int64_t kReminderDelaySeconds = 24 * 60 * 60;

  std::vector<std::string> messages;  // one is picked at random for each reminder
  std::vector<std::string> Icons;     // large-icon names; one at random, none when empty

  static void reflect(platform::TypeBuilder<NotificationManager>& t);
  void start() override;

  void RequestPermission();
  void CreateNotificationChannel();
  void ScheduleNotification();
};

}  // namespace services
