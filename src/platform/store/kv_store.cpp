#include "platform/store/kv_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "platform/engine/engine.h"

namespace platform {

namespace {

// "RDCW" in the file header marks the file as ours; a database without it that has tables belongs to
// someone else and is never written into.
constexpr int kApplicationId = 0x52444357;

// The schema grows by appending a step; the file's user_version counts the steps applied, so an older
// file gains the new tables on open and keeps its keys.
constexpr const char* kSchemaSteps[] = {
    // 1: the game's keys. type is 0 int, 1 float (the IEEE bits as an integer, so every float comes back
    // exactly, infinities and NaN included), 2 string.
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) "
    "WITHOUT ROWID",
};
constexpr int kSchemaVersion = static_cast<int>(std::size(kSchemaSteps));

constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// Another process (a `prefs set` while the game runs) may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 2000;

bool isCorruption(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// Moves the file (and the journal files SQLite keeps beside it, which would otherwise be replayed into
// the fresh store) to a name that says what happened. Returns the new name, or empty and a reason.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& reason) {
  namespace fs = std::filesystem;
  const std::string base = file.string() + ".corrupt-" + timestamp();
  fs::path target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec) || fs::exists(target.string() + "-wal", ec); ++n)
    target = base + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) {
    reason = ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    const fs::path side = file.string() + suffix;
    if (fs::exists(side, ec)) fs::rename(side, target.string() + suffix, ec);
  }
  return target;
}

// One prepared statement, finalized on every path out.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int prepareCode() const { return rc_; }
  int step() { return sqlite3_step(stmt_); }
  sqlite3_stmt* get() { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

std::string dbError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Runs a one-value query such as "PRAGMA user_version"; the SQLite code on failure.
int queryInt(sqlite3* db, const char* sql, int64_t& out) {
  Statement s(db, sql);
  if (s.prepareCode() != SQLITE_OK) return s.prepareCode();
  const int rc = s.step();
  if (rc == SQLITE_ROW) {
    out = sqlite3_column_int64(s.get(), 0);
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// WAL: a commit is one append, and a `prefs` command can read while the game writes. synchronous=NORMAL
// syncs the log at checkpoints, not at every commit: a committed value is in the file's pages the moment
// the commit returns, so it survives the process being killed; a power cut may take the last commits
// since the last checkpoint, never the file. A sync a commit cost about 4 ms on ext4, and a level makes
// a dozen.
// Switching a file into it answers "busy" at once, without the busy handler, while another process is
// opening the same new file, so the switch is retried for as long as a lock would be waited for.
int setJournalMode(sqlite3* db) {
  int rc = SQLITE_OK;
  for (int waited = 0; waited <= kBusyTimeoutMs; waited += 10) {
    rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if ((rc & 0xff) != SQLITE_BUSY && (rc & 0xff) != SQLITE_LOCKED) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return rc;
}

// A read-only, immutable open of `file` as an SQLite URI: no lock, no -shm or -wal file to create, which
// a folder we cannot write would refuse. Reserved characters of the path are escaped.
std::string readOnlyUri(const std::filesystem::path& file) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

bool isReadOnly(sqlite3* db) { return sqlite3_db_readonly(db, "main") == 1; }

}  // namespace

KeyValueStore::KeyValueStore(Engine& engine) : engine_(engine) {
  std::string reason;
  if (openDatabase(":memory:", reason) != OpenResult::Ok)
    throw std::runtime_error("prefs: the in-memory store couldn't start: " + reason);
}

KeyValueStore::~KeyValueStore() { conn_.close(); }

const char* KeyValueStore::typeName(Type type) {
  switch (type) {
    case Type::Int: return "int";
    case Type::Float: return "float";
    case Type::String: return "string";
  }
  return "int";
}

std::string KeyValueStore::floatText(float value) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

// ---------------------------------------------------------------------------------------------------------
// opening
// ---------------------------------------------------------------------------------------------------------

bool KeyValueStore::open(const std::filesystem::path& file, std::string* message) {
  std::lock_guard lock(mutex_);
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) {
    report(true, "prefs: couldn't create the folder of " + file.string() + ": " + ec.message(), message);
    return false;
  }

  // Keep what we have until the file proves usable.
  Connection saved = std::exchange(conn_, {});
  auto savedValues = std::exchange(values_, {});
  auto keepOld = [&] {
    conn_.close();
    conn_ = saved;
    values_ = std::move(savedValues);
  };

  std::string reason;
  OpenResult result = openDatabase(file.string(), reason);
  std::string notice;
  if (result == OpenResult::NotOurs) {
    values_.clear();
    std::string moveReason;
    const auto moved = moveAside(file, moveReason);
    if (moved.empty()) {
      report(true, "prefs: " + file.string() + " is not a usable store (" + reason +
                   ") and couldn't be moved aside: " + moveReason, message);
      keepOld();
      return false;
    }
    notice = "prefs: " + file.string() + " is not a usable store (" + reason + "); moved it to " +
             moved.string() + " and started a fresh one";
    result = openDatabase(file.string(), reason);
  }
  // A file we may read but not write: play from the progress in it rather than from nothing.
  std::string writeReason;
  if (result == OpenResult::Failed && std::filesystem::is_regular_file(file, ec)) {
    std::string readReason;
    if (openDatabase(readOnlyUri(file), readReason, true) == OpenResult::Ok) {
      writeReason = reason;
      result = OpenResult::Ok;
    }
  } else if (result == OpenResult::Ok && isReadOnly(conn_.db)) {
    writeReason = "the file is read-only";
  }
  // SQLite says only "unable to open database file" when the folder refuses the new file: say that.
  if (result == OpenResult::Failed && !std::filesystem::exists(file, ec) && file.has_parent_path() &&
      access(file.parent_path().c_str(), W_OK) != 0)
    reason = "the folder " + file.parent_path().string() + " can't be written (" + std::strerror(errno) + ")";
  if (result != OpenResult::Ok) {
    if (!notice.empty()) report(true, notice, nullptr);
    report(true, "prefs: couldn't open " + file.string() + ": " + reason, message);
    keepOld();
    return false;
  }

  saved.close();
  file_ = file;
  readOnly_ = !writeReason.empty();
  writeRefused_ = false;
  if (readOnly_)
    notice += (notice.empty() ? "" : "; ") + std::string("prefs: ") + file.string() + " can't be written (" +
              writeReason + "): what it holds is read, but nothing written is kept";
  if (!notice.empty()) report(true, notice, message);
  else if (message) message->clear();
  return true;
}

KeyValueStore::OpenResult KeyValueStore::openDatabase(const std::string& path, std::string& reason, bool readOnly) {
  const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  const int rc = sqlite3_open_v2(path.c_str(), &conn_.db, flags, nullptr);
  if (rc != SQLITE_OK) {
    reason = dbError(conn_.db);
    conn_.close();
    return OpenResult::Failed;
  }
  sqlite3_extended_result_codes(conn_.db, 1);
  sqlite3_busy_timeout(conn_.db, kBusyTimeoutMs);
  const OpenResult result = checkAndLoad(reason);
  if (result != OpenResult::Ok) conn_.close();
  return result;
}

KeyValueStore::OpenResult KeyValueStore::checkAndLoad(std::string& reason) {
  auto fail = [&](int code) {
    reason = dbError(conn_.db);
    return isCorruption(code) ? OpenResult::NotOurs : OpenResult::Failed;
  };

  // Reading the header is where a file that is not a database shows itself. One read transaction, so
  // another process making the tables at this moment is seen either wholly or not at all.
  int64_t appId = 0, version = 0, tables = 0;
  if (int rc = sqlite3_exec(conn_.db, "BEGIN", nullptr, nullptr, nullptr); rc != SQLITE_OK) return fail(rc);
  int rc = queryInt(conn_.db, "PRAGMA application_id", appId);
  if (rc == SQLITE_OK) rc = queryInt(conn_.db, "PRAGMA user_version", version);
  if (rc == SQLITE_OK) rc = queryInt(conn_.db, "SELECT count(*) FROM sqlite_schema", tables);
  if (rc != SQLITE_OK) {
    const OpenResult r = fail(rc);
    sqlite3_exec(conn_.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return r;
  }
  sqlite3_exec(conn_.db, "COMMIT", nullptr, nullptr, nullptr);
  {
    Statement check(conn_.db, "PRAGMA quick_check");
    if (check.prepareCode() != SQLITE_OK) return fail(check.prepareCode());
    if (const int step = check.step(); step != SQLITE_ROW) return fail(step);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!text || std::string_view(text) != "ok") {
      reason = "damaged: " + std::string(text ? text : "integrity check failed");
      return OpenResult::NotOurs;
    }
  }

  const bool fresh = appId == 0 && tables == 0;
  if (!fresh && appId != kApplicationId) {
    reason = "it is a database of another program";
    return OpenResult::NotOurs;
  }

  // Nothing is written to a file before it is known to be ours: a file moved aside stays as it was.
  if (!fresh) {
    Statement probe(conn_.db, "SELECT key, type, value FROM prefs");
    if (const int prc = probe.prepareCode(); prc != SQLITE_OK) {
      // "no such table" or "no such column": a prefs table that is not ours.
      reason = "unexpected tables: " + dbError(conn_.db);
      return isCorruption(prc) || (prc & 0xff) == SQLITE_ERROR ? OpenResult::NotOurs : OpenResult::Failed;
    }
  }
  const bool readOnly = isReadOnly(conn_.db);
  if (readOnly && (fresh || version < kSchemaVersion)) {
    reason = "it is read-only and holds no store of this version yet";
    return OpenResult::Failed;
  }
  if (!readOnly)
    if (int rc = setJournalMode(conn_.db); rc != SQLITE_OK) return fail(rc);
  // A file of ours written by a newer build keeps the tables we know; use them and leave the rest.
  if (!readOnly && (fresh || version < kSchemaVersion)) {
    const OpenResult migrated = migrate(fresh ? 0 : static_cast<int>(version), reason);
    if (migrated != OpenResult::Ok) return migrated;
  }

  Statement rows(conn_.db, "SELECT key, type, value FROM prefs");
  if (const int prc = rows.prepareCode(); prc != SQLITE_OK) return fail(prc);
  while ((rc = rows.step()) == SQLITE_ROW) {
    sqlite3_stmt* s = rows.get();
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (!keyText) continue;
    const std::string key(keyText, sqlite3_column_bytes(s, 0));
    const int type = sqlite3_column_int(s, 1);
    const int storage = sqlite3_column_type(s, 2);
    const int64_t number = sqlite3_column_int64(s, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX) {
      values_[key] = static_cast<int>(number);
    } else if (type == kTypeFloat && storage == SQLITE_INTEGER && number >= 0 && number <= UINT32_MAX) {
      values_[key] = std::bit_cast<float>(static_cast<uint32_t>(number));
    } else if (type == kTypeString && storage == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
      values_[key] = std::string(text ? text : "", sqlite3_column_bytes(s, 2));
    } else {
      // Left in the file untouched; the next write of the key replaces it.
      engine_.log().warning("prefs: ignoring key '" + key + "': its stored value has no readable type");
    }
  }
  if (rc != SQLITE_DONE) {
    values_.clear();
    return fail(rc);
  }
  return prepareStatements(reason) ? OpenResult::Ok : OpenResult::Failed;
}

KeyValueStore::OpenResult KeyValueStore::migrate(int fromVersion, std::string& reason) {
  auto exec = [&](const char* sql) { return sqlite3_exec(conn_.db, sql, nullptr, nullptr, nullptr); };
  auto abandon = [&](int code) {
    reason = dbError(conn_.db);
    exec("ROLLBACK");
    // A table of one of our names that we did not make.
    if ((code & 0xff) == SQLITE_ERROR) reason = "unexpected tables: " + reason;
    return isCorruption(code) || (code & 0xff) == SQLITE_ERROR ? OpenResult::NotOurs : OpenResult::Failed;
  };
  if (int rc = exec("BEGIN IMMEDIATE"); rc != SQLITE_OK) return abandon(rc);
  // Another process (the game and a `prefs` command started together) may have made the tables while
  // this one waited for the lock.
  int64_t current = 0;
  if (int rc = queryInt(conn_.db, "PRAGMA user_version", current); rc != SQLITE_OK) return abandon(rc);
  for (int step = std::max(fromVersion, static_cast<int>(current)); step < kSchemaVersion; ++step)
    if (int rc = exec(kSchemaSteps[step]); rc != SQLITE_OK) return abandon(rc);
  // PRAGMA values cannot be bound; both are compile-time constants.
  static const std::string stamp = "PRAGMA application_id=" + std::to_string(kApplicationId) +
                                   "; PRAGMA user_version=" + std::to_string(kSchemaVersion);
  if (int rc = exec(stamp.c_str()); rc != SQLITE_OK) return abandon(rc);
  if (int rc = exec("COMMIT"); rc != SQLITE_OK) return abandon(rc);
  return OpenResult::Ok;
}

bool KeyValueStore::prepareStatements(std::string& reason) {
  if (sqlite3_prepare_v3(conn_.db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                         SQLITE_PREPARE_PERSISTENT, &conn_.upsert, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v3(conn_.db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &conn_.remove,
                         nullptr) != SQLITE_OK) {
    reason = dbError(conn_.db);
    return false;
  }
  return true;
}

void KeyValueStore::Connection::close() {
  sqlite3_finalize(upsert);
  sqlite3_finalize(remove);
  if (db) sqlite3_close(db);
  *this = {};
}

void KeyValueStore::writeRefused(const std::string& text) {
  engine_.log().error(text);
  if (std::exchange(writeRefused_, true)) return;
  if (onWriteFailure_) onWriteFailure_(text);
}

bool KeyValueStore::keepsWrites() const {
  std::lock_guard lock(mutex_);
  return !file_.empty() && !readOnly_ && !writeRefused_;
}

void KeyValueStore::setWriteFailureHandler(WriteFailureHandler handler) {
  std::lock_guard lock(mutex_);
  onWriteFailure_ = std::move(handler);
}

void KeyValueStore::report(bool isError, const std::string& text, std::string* message) const {
  if (isError) engine_.log().error(text);
  else engine_.log().info(text);
  if (message) *message = text;
}

// ---------------------------------------------------------------------------------------------------------
// reading and writing
// ---------------------------------------------------------------------------------------------------------

int KeyValueStore::getInt(std::string_view key, int def) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float KeyValueStore::getFloat(std::string_view key, float def) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  if (const int* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return def;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view def) const {
  std::lock_guard lock(mutex_);
  const auto it = values_.find(key);
  const std::string* s = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return s ? *s : std::string(def);
}

bool KeyValueStore::hasKey(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

bool KeyValueStore::setInt(std::string_view key, int value) { return write(key, value); }
bool KeyValueStore::setFloat(std::string_view key, float value) { return write(key, value); }
bool KeyValueStore::setString(std::string_view key, std::string_view value) {
  return write(key, std::string(value));
}

bool KeyValueStore::write(std::string_view key, Value value) {
  std::lock_guard lock(mutex_);
  sqlite3_stmt* s = conn_.upsert;
  sqlite3_bind_text(s, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
  if (const int* i = std::get_if<int>(&value)) {
    sqlite3_bind_int(s, 2, kTypeInt);
    sqlite3_bind_int64(s, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    sqlite3_bind_int(s, 2, kTypeFloat);
    sqlite3_bind_int64(s, 3, std::bit_cast<uint32_t>(*f));
  } else {
    const auto& text = std::get<std::string>(value);
    sqlite3_bind_int(s, 2, kTypeString);
    sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  // Autocommit: the row is durable when step returns.
  const int rc = sqlite3_step(s);
  sqlite3_reset(s);
  sqlite3_clear_bindings(s);
  if (rc != SQLITE_DONE)
    writeRefused("prefs: couldn't store '" + std::string(key) + "' in " +
                 (file_.empty() ? std::string("memory") : file_.string()) + ": " + dbError(conn_.db));

  // The run goes on with the value even when the disk refused it.
  if (auto it = values_.find(key); it != values_.end()) it->second = std::move(value);
  else values_.emplace(std::string(key), std::move(value));
  return rc == SQLITE_DONE;
}

bool KeyValueStore::deleteKey(std::string_view key) {
  std::lock_guard lock(mutex_);
  sqlite3_bind_text(conn_.remove, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(conn_.remove);
  sqlite3_reset(conn_.remove);
  sqlite3_clear_bindings(conn_.remove);
  if (rc != SQLITE_DONE) writeRefused("prefs: couldn't delete '" + std::string(key) + "': " + dbError(conn_.db));
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  return rc == SQLITE_DONE;
}

std::vector<KeyValueStore::Entry> KeyValueStore::entries() const {
  std::lock_guard lock(mutex_);
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) out.push_back({key, Type::Int, std::to_string(*i)});
    else if (const float* f = std::get_if<float>(&value)) out.push_back({key, Type::Float, floatText(*f)});
    else out.push_back({key, Type::String, std::get<std::string>(value)});
  }
  return out;
}

KeyValueStore& prefs() {
  Engine* engine = Engine::current();
  if (!engine) throw std::logic_error("prefs() called with no engine");
  return engine->module<KeyValueStore>();
}

}  // namespace platform
