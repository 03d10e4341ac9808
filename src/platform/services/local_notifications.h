// The device's local notifications: the permission to post them, channels, and reminders scheduled for
// a time. A desktop has no notification tray of its own, so what is scheduled is recorded in its own
// tables of the store file (prefs.sqlite, beside the game's keys, never among them) and `roadcrew
// notifications` lists what is pending. The permission asked for is granted at once, as a desktop does.
//
// The tables are opened in the file the key-value store has open, once it has one: the store marks the
// file as ours first. With the store in memory (tests, tools), so are the notifications.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/module.h"

struct sqlite3;

namespace platform {

class Engine;

struct NotificationChannel {
  std::string id;
  std::string name;
  int importance = 3;  // 4 is high
  std::string description;
};

struct ScheduledNotification {
  int64_t id = 0;  // given when it is scheduled
  std::string channel;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;  // empty: none
  int64_t fireAt = 0;     // seconds since the epoch
};

class LocalNotifications : public EngineModule {
 public:
  explicit LocalNotifications(Engine& engine);
  ~LocalNotifications() override;
  LocalNotifications(const LocalNotifications&) = delete;
  LocalNotifications& operator=(const LocalNotifications&) = delete;

  // Opens the tables in a store file of its own choosing (the command that lists them).
  bool openFile(const std::filesystem::path& file, std::string* error = nullptr);

  bool hasPermission(const std::string& permission);
  void requestPermission(const std::string& permission);
  void registerChannel(const NotificationChannel& channel);
  std::vector<NotificationChannel> channels();
  // Every notification of the app, scheduled or shown, goes.
  void cancelAll();
  // The id given to it; 0 when it could not be recorded (logged).
  int64_t schedule(ScheduledNotification notification);
  // Those not yet due at `now` (seconds since the epoch), soonest first.
  std::vector<ScheduledNotification> pending(int64_t now);

  // Seconds since the epoch; a test may stand its own clock in.
  int64_t now() const { return clock_ ? clock_() : systemNow(); }
  void setClock(std::function<int64_t()> clock) { clock_ = std::move(clock); }
  static int64_t systemNow();

 private:
  sqlite3* db();
  bool exec(const char* sql);
  void closeDb();

  Engine& engine_;
  sqlite3* db_ = nullptr;
  std::filesystem::path openedFor_;
  bool inMemory_ = false;
  std::function<int64_t()> clock_;
};

// The current engine's notifications.
LocalNotifications& notifications();

}  // namespace platform
