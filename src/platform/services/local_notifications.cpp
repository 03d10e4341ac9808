/*
 * Keeps notification permissions, channels and scheduled reminders in SQLite tables and reads them
 * back. The public operations get their connection from db(), which opens the tables on first use
 * and reopens them when the key-value store's file changes, then run their SQL through Query or
 * exec(). If the tables can't be opened, db() logs it and returns null; reads then come back empty
 * or false, and writes record nothing.
 */
#include "platform/services/local_notifications.h"

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

#include "platform/engine/engine.h"
#include "platform/store/kv_store.h"

namespace platform {

namespace {

// IF NOT EXISTS lets this run on every open. AUTOINCREMENT keeps the ids of deleted notifications
// from being given out again, and since ids start at 1, schedule() can use 0 for failure.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS notification_permissions (permission TEXT PRIMARY KEY, granted INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notification_channels (id TEXT PRIMARY KEY, name TEXT NOT NULL,"
    " importance INTEGER NOT NULL, description TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY AUTOINCREMENT, channel TEXT NOT NULL,"
    " title TEXT NOT NULL, body TEXT NOT NULL, small_icon TEXT NOT NULL, large_icon TEXT NOT NULL,"
    " fire_at INTEGER NOT NULL);";

// A prepared statement that finalizes itself.
class Query {
 public:
  // A null connection or SQL that doesn't prepare leaves ok_ false. Binding then does nothing and
  // step() returns SQLITE_ERROR, so callers check only the result of step().
  Query(sqlite3* db, const char* sql) { ok_ = db && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK; }
  ~Query() { sqlite3_finalize(stmt_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  bool ok() const { return ok_; }
  // Parameters are numbered from 1, while the columns read below are numbered from 0.
  // SQLITE_TRANSIENT makes SQLite copy the text, so v needn't outlive the call.
  Query& text(int i, const std::string& v) {
    if (ok_) sqlite3_bind_text(stmt_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Query& integer(int i, int64_t v) {
    if (ok_) sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  int step() { return ok_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
  std::string columnText(int i) const {
    // SQLite returns a null pointer for a NULL column, which can't be made into a std::string.
    // Columns may be read only after step() has returned SQLITE_ROW.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return t ? t : "";
  }
  int64_t columnInt(int i) const { return sqlite3_column_int64(stmt_, i); }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

}  // namespace

LocalNotifications::LocalNotifications(Engine& engine) : engine_(engine) {}

LocalNotifications::~LocalNotifications() { closeDb(); }

// No Query may still be alive here, because sqlite3_close refuses a connection with unfinalized
// statements.
void LocalNotifications::closeDb() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

int64_t LocalNotifications::systemNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool LocalNotifications::openFile(const std::filesystem::path& file, std::string* error) {
  // The old connection goes first, whether or not the new one opens; an in-memory database ends
  // with it.
  closeDb();
  inMemory_ = file.empty();
  openedFor_ = file;
  const std::string name = inMemory_ ? ":memory:" : file.string();
  if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails. It holds the message, so the
    // text is read before closeDb() releases it.
    if (error) *error = name + ": " + (db_ ? sqlite3_errmsg(db_) : "cannot open");
    closeDb();
    return false;
  }
  // Waits up to two seconds for a lock held by another connection to the same file before a
  // statement fails as busy.
  sqlite3_busy_timeout(db_, 2000);
  if (!exec(kSchema)) {
    if (error) *error = name + ": " + sqlite3_errmsg(db_);
    closeDb();
    return false;
  }
  return true;
}

// The tables follow the store: in memory while it is, in its file once it has one.
sqlite3* LocalNotifications::db() {
  const std::filesystem::path& storeFile = engine_.module<KeyValueStore>().file();
  // While the store is in memory both paths are empty and the connection is kept. Once the store
  // has a file the paths differ, and the tables are opened there. After a failed open db_ is null,
  // so the next call tries again.
  if (db_ && storeFile == openedFor_) return db_;
  if (db_ && !inMemory_ && storeFile.empty()) return db_;  // opened by the listing command
  std::string error;
  if (!openFile(storeFile, &error)) engine_.log().error("local notifications: " + error);
  return db_;
}

bool LocalNotifications::exec(const char* sql) {
  return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// A permission with no row, one stored as 0 and tables that can't be read all count as not
// granted.
bool LocalNotifications::hasPermission(const std::string& permission) {
  Query q(db(), "SELECT granted FROM notification_permissions WHERE permission = ?");
  q.text(1, permission);
  return q.step() == SQLITE_ROW && q.columnInt(0) != 0;
}

void LocalNotifications::requestPermission(const std::string& permission) {
  Query q(db(), "INSERT OR REPLACE INTO notification_permissions (permission, granted) VALUES (?, 1)");
  q.text(1, permission);
  if (q.step() != SQLITE_DONE) engine_.log().warning("local notifications: the permission could not be recorded");
}

void LocalNotifications::registerChannel(const NotificationChannel& c) {
  // Registering an id again replaces its row, so repeating it on every start leaves one channel
  // with the latest values.
  Query q(db(), "INSERT OR REPLACE INTO notification_channels (id, name, importance, description) VALUES (?, ?, ?, ?)");
  q.text(1, c.id).text(2, c.name).integer(3, c.importance).text(4, c.description);
  if (q.step() != SQLITE_DONE) engine_.log().warning("local notifications: channel " + c.id + " could not be recorded");
}

std::vector<NotificationChannel> LocalNotifications::channels() {
  std::vector<NotificationChannel> out;
  Query q(db(), "SELECT id, name, importance, description FROM notification_channels ORDER BY id");
  while (q.step() == SQLITE_ROW)
    out.push_back({q.columnText(0), q.columnText(1), static_cast<int>(q.columnInt(2)), q.columnText(3)});
  return out;
}

void LocalNotifications::cancelAll() {
  // db() runs first because exec() uses db_ as it stands and doesn't open anything. If opening
  // fails, db() has already logged it and no second message follows.
  if (db() && !exec("DELETE FROM notifications"))
    engine_.log().warning("local notifications: the pending ones could not be cancelled");
}

int64_t LocalNotifications::schedule(ScheduledNotification n) {
  Query q(db(),
          "INSERT INTO notifications (channel, title, body, small_icon, large_icon, fire_at) VALUES (?, ?, ?, ?, ?, ?)");
  q.text(1, n.channel).text(2, n.title).text(3, n.text).text(4, n.smallIcon).text(5, n.largeIcon).integer(6, n.fireAt);
  if (q.step() != SQLITE_DONE) {
    engine_.log().warning("local notifications: the reminder could not be recorded");
    return 0;
  }
  // db() left db_ as the connection the insert ran on, and the last row id belongs to that
  // connection.
  return sqlite3_last_insert_rowid(db_);
}

std::vector<ScheduledNotification> LocalNotifications::pending(int64_t now) {
  std::vector<ScheduledNotification> out;
  // The comparison is strict: with now at 100, a reminder for 100 is left out and one for 101 is
  // listed. Equal times are ordered by id, that is, in the order they were scheduled.
  Query q(db(),
          "SELECT id, channel, title, body, small_icon, large_icon, fire_at FROM notifications WHERE fire_at > ?"
          " ORDER BY fire_at, id");
  q.integer(1, now);
  while (q.step() == SQLITE_ROW)
    out.push_back({q.columnInt(0), q.columnText(1), q.columnText(2), q.columnText(3), q.columnText(4),
                   q.columnText(5), q.columnInt(6)});
  return out;
}

LocalNotifications& notifications() {
  Engine* engine = Engine::current();
  if (!engine) throw std::logic_error("notifications() called with no engine");
  return engine->module<LocalNotifications>();
}

}  // namespace platform
