/*
 * Lists the reminders pending by the notifications object's own clock as tab-separated rows,
 * escaping channel, title and text so none splits its row.
 */
#include "app/notifications_command.h"

#include <ctime>
#include <ostream>
#include <string>

#include "app/exit_codes.h"
#include "app/line_escape.h"
#include "platform/services/local_notifications.h"

namespace app {

namespace {


// A four-digit year gives 19 characters plus the terminator, which fits the 32.
std::string localTime(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

}  // namespace

int runNotifications(platform::LocalNotifications& notifications, std::ostream& out) {
  const auto pending = notifications.pending(notifications.now());
  // With nothing pending the loop writes no rows, and the command still returns kExitOk.
  if (pending.empty()) out << "no reminders pending\n";
  for (const auto& n : pending)
    out << n.id << '\t' << localTime(n.fireAt) << '\t' << escapeForLine(n.channel) << '\t' << escapeForLine(n.title) << '\t'
        << escapeForLine(n.text) << '\n';
  return kExitOk;
}

}  // namespace app
