// `roadcrew notifications`: the reminders pending in the data folder's store, soonest first, one a line:
//
//   ID<TAB>DUE<TAB>CHANNEL<TAB>TITLE<TAB>TEXT
//
// with DUE in local time ("2027-01-05 14:03:00") and tabs and newlines in a text escaped as prefs list
// escapes them; "no reminders pending" when there are none.
#pragma once

#include <iosfwd>

namespace platform {
class LocalNotifications;
}

namespace app {

int runNotifications(platform::LocalNotifications& notifications, std::ostream& out);

}  // namespace app
