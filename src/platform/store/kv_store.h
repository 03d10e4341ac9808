// The key-value store: progress and device choices, kept in SQLite.
//
// Keys map to an int, a float or a string. An engine starts with an in-memory store, so tests and tools
// need no file; the executable opens prefs.sqlite in the data folder. Every write is committed before the
// call returns, so a process killed right after a set keeps the value.
//
// Reads come from a copy held in memory (no query, no allocation for ints and floats), which also keeps a
// value written in this run visible to later reads even when the disk refused it. Another process writing
// the same file while a game runs is not seen until the next open.
//
// A file that can be read but not written (a read-only file or folder) is opened for reading: the
// progress in it is played from, and every write is refused by the disk, so keepsWrites() says false.
//
// A key stored with one type and read as another: an int read as a float converts (every int the game
// stores is exact in a float); every other mismatch reads as the caller's default, as an absent key does.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/module.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Engine;

class KeyValueStore : public EngineModule {
 public:
  enum class Type { Int, Float, String };
  struct Entry {
    std::string key;
    Type type;
    std::string text;  // the value as `prefs get` prints it
  };

  explicit KeyValueStore(Engine& engine);
  ~KeyValueStore() override;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // Opens or creates the store file; its contents replace what the store held. A file that is not a
  // store of ours is moved aside to FILE.corrupt-YYYYmmdd-HHMMSS and a fresh one starts (true, with the
  // notice in *message). A file that can be read but not written is opened for reading (true, with the
  // notice; keepsWrites() is false). False when no file could be used at all: the store then stays as it
  // was.
  // Every notice is also written to the engine's log.
  bool open(const std::filesystem::path& file, std::string* message = nullptr);
  // The open file; empty while the store lives in memory.
  const std::filesystem::path& file() const { return file_; }
  // A file is open, writable, and has refused no write since it was opened.
  bool keepsWrites() const;
  // Called with the log's line at the first write the file refuses after an open (the game goes on with
  // the value in memory), so the run can tell the player at once. It runs with the store locked, so it
  // must not call the store.
  using WriteFailureHandler = std::function<void(const std::string&)>;
  void setWriteFailureHandler(WriteFailureHandler handler);

  int getInt(std::string_view key, int def = 0) const;
  float getFloat(std::string_view key, float def = 0.f) const;
  std::string getString(std::string_view key, std::string_view def = "") const;
  // False when the file refused the write (logged); the value still reads back for the rest of the run.
  bool setInt(std::string_view key, int value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  // False when the file refused the removal (logged); the key is gone for the rest of the run.
  bool deleteKey(std::string_view key);

  // Every key in key order, for listing.
  std::vector<Entry> entries() const;

  static const char* typeName(Type type);
  // The shortest text that reads back as the same float ("0.1", "-0", "inf", "nan").
  static std::string floatText(float value);

 private:
  using Value = std::variant<int, float, std::string>;
  enum class OpenResult { Ok, NotOurs, Failed };

  OpenResult openDatabase(const std::string& path, std::string& reason, bool readOnly = false);
  OpenResult checkAndLoad(std::string& reason);
  OpenResult migrate(int fromVersion, std::string& reason);
  bool prepareStatements(std::string& reason);
  bool write(std::string_view key, Value value);
  void report(bool isError, const std::string& text, std::string* message) const;
  void writeRefused(const std::string& text);

  Engine& engine_;
  mutable std::mutex mutex_;
  std::map<std::string, Value, std::less<>> values_;
  std::filesystem::path file_;
  bool readOnly_ = false;
  bool writeRefused_ = false;
  WriteFailureHandler onWriteFailure_;
  struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    void close();
  };
  Connection conn_;
};

// The store of the current engine, for game code.
KeyValueStore& prefs();

}  // namespace platform
