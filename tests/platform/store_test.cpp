/*
 * Tests the key-value store in memory and on an SQLite file: typed values, defaults, deletes, a
 * killed process, foreign files, refused writes and read-only files. Tests on a file share a
 * fixture that gives each its own temporary directory. Its reopen step swaps in a new engine, so a
 * value read afterwards must have come from the file. One table of typed values feeds both the
 * write and the check helper, and a table of bad files drives the recovery test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <variant>

#include "platform/engine/engine.h"
#include "platform/store/kv_store.h"

namespace fs = std::filesystem;
using platform::Engine;
using platform::KeyValueStore;

namespace {

class StoreFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "roadcrew-store-XXXXXX").string();
    // mkdtemp replaces the X's in place and creates the directory, so the path is taken from the
    // buffer only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "prefs.sqlite";
  }
  void TearDown() override {
    // The engine goes before the directory, since its store may still have the file open.
    engine_.reset();
    fs::remove_all(dir_);
  }

  // A store on the file in a fresh engine, as a new run of the game sees it.
  KeyValueStore& reopen(std::string* message = nullptr) {
    // The old engine is destroyed before the new one is built, so the two never overlap. A store
    // reference from an earlier reopen must not be used after this.
    engine_.reset();
    engine_ = std::make_unique<Engine>();
    auto& store = engine_->module<KeyValueStore>();
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // a reference.
    EXPECT_TRUE(store.open(file_, message));
    return store;
  }

  std::vector<fs::path> movedAside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().starts_with("prefs.sqlite.corrupt-")) out.push_back(e.path());
    return out;
  }

  fs::path dir_;
  fs::path file_;
  std::unique_ptr<Engine> engine_;
};

using Stored = std::variant<int, float, std::string>;

// The type held by the variant picks the setter, so a case written as 0.1f is stored as a float
// and 3 as an int.
void put(KeyValueStore& s, const std::string& key, const Stored& v) {
  if (auto* i = std::get_if<int>(&v)) s.setInt(key, *i);
  else if (auto* f = std::get_if<float>(&v)) s.setFloat(key, *f);
  else s.setString(key, std::get<std::string>(v));
}

void expectStored(const KeyValueStore& s, const std::string& key, const Stored& v) {
  SCOPED_TRACE(key);
  // A missing key ends this helper only; the calling test goes on with its next key.
  ASSERT_TRUE(s.hasKey(key));
  if (auto* i = std::get_if<int>(&v)) {
    // The defaults passed here and below (12345, "default") occur in no test case, so a getter
    // that falls back to its default fails the check. That matters most for 0 and the empty
    // string.
    EXPECT_EQ(s.getInt(key, 12345), *i);
  } else if (auto* f = std::get_if<float>(&v)) {
    // Bits, not ==: -0 and NaN must come back as they went in.
    EXPECT_EQ(std::bit_cast<uint32_t>(s.getFloat(key, 12345.f)), std::bit_cast<uint32_t>(*f));
  } else {
    EXPECT_EQ(s.getString(key, "default"), std::get<std::string>(v));
  }
}

const std::vector<std::pair<std::string, Stored>>& roundTripCases() {
  using L = std::numeric_limits<float>;
  // Keys must stay unique, because the round-trip test compares the table's size with the store's
  // entry count. Strings with an embedded NUL need an explicit length, or they would be cut at the
  // NUL.
  static const std::vector<std::pair<std::string, Stored>> cases = {
      {"LevelLock", 3},
      {"int.zero", 0},
      {"int.min", std::numeric_limits<int>::min()},
      {"int.max", std::numeric_limits<int>::max()},
      {"AvgFPS", 58.734f},
      {"float.tenth", 0.1f},
      {"float.negzero", -0.0f},
      {"float.inf", L::infinity()},
      {"float.-inf", -L::infinity()},
      {"float.nan", std::bit_cast<float>(0x7fc01234u)},  // a NaN with a payload
      {"float.denorm", L::denorm_min()},
      {"float.max", L::max()},
      {"string.empty", std::string()},
      {"string.utf8", std::string("Straße ✓")},
      {"string.nul", std::string("a\0b", 3)},
      {"key with spaces/and 'quotes'", std::string("it's \"fine\"; DROP TABLE prefs")},
  };
  return cases;
}

}  // namespace

TEST_F(StoreFile, ValuesRoundTripInTheRunAndAcrossRuns) {
  {
    auto& store = reopen();
    for (const auto& [key, value] : roundTripCases()) put(store, key, value);
    for (const auto& [key, value] : roundTripCases()) expectStored(store, key, value);
  }
  auto& again = reopen();
  for (const auto& [key, value] : roundTripCases()) expectStored(again, key, value);
  // The per-key checks would not notice extra entries; the count does.
  EXPECT_EQ(again.entries().size(), roundTripCases().size());
}

TEST(Store, AbsentKeysAndOtherTypesReadAsTheDefault) {
  Engine engine;
  // No file is opened in this test, so the store works in memory and its file path stays empty.
  auto& store = platform::prefs();
  EXPECT_EQ(&store, &engine.module<KeyValueStore>());
  EXPECT_TRUE(store.file().empty());

  EXPECT_FALSE(store.hasKey("Cash"));
  EXPECT_EQ(store.getInt("Cash"), 0);
  EXPECT_EQ(store.getInt("Cash", 7), 7);
  EXPECT_EQ(store.getFloat("AvgFPS", -1.f), -1.f);
  EXPECT_EQ(store.getString("Name", "none"), "none");

  store.setInt("TotalCoins", 500);
  store.setFloat("AvgFPS", 29.5f);
  store.setString("Name", "12");
  EXPECT_EQ(store.getFloat("TotalCoins"), 500.f);  // an int widens
  EXPECT_EQ(store.getInt("AvgFPS", -1), -1);       // a float does not narrow
  // A string of digits is not parsed: "12" read as an int gives the default -1.
  EXPECT_EQ(store.getInt("Name", -1), -1);
  EXPECT_EQ(store.getString("TotalCoins", "x"), "x");

  // A set replaces the type as well as the value.
  store.setFloat("TotalCoins", 1.5f);
  EXPECT_EQ(store.getInt("TotalCoins", -1), -1);
  EXPECT_EQ(store.getFloat("TotalCoins"), 1.5f);
}

TEST_F(StoreFile, DeletedKeysStayDeletedAcrossRuns) {
  {
    auto& store = reopen();
    store.setInt("Mode2Unlocked", 1);
    store.setInt("Mode3Unlocked", 1);
    store.deleteKey("Mode2Unlocked");
    // Deleting a key that was never set must do no harm to the others.
    store.deleteKey("NeverWritten");
    EXPECT_FALSE(store.hasKey("Mode2Unlocked"));
    EXPECT_EQ(store.getInt("Mode2Unlocked"), 0);
  }
  auto& again = reopen();
  EXPECT_FALSE(again.hasKey("Mode2Unlocked"));
  EXPECT_TRUE(again.hasKey("Mode3Unlocked"));
}

TEST_F(StoreFile, AValueSetRightBeforeTheProcessIsKilledIsKept) {
  // The fork comes before this process opens the store, because an SQLite connection must not be
  // carried across a fork.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Engine engine;
    auto& store = engine.module<KeyValueStore>();
    // The child leaves through _exit, so it never returns into the test runner. Status 3 means the
    // open failed, 4 that the kill did not end the process.
    if (!store.open(file_)) _exit(3);
    store.setInt("LevelLock", 4);
    store.setFloat("AvgFPS", 57.25f);
    // SIGKILL lets no destructor or exit handler run, so the values survive only if each set had
    // reached the file by the time it returned.
    kill(getpid(), SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  auto& store = reopen();
  EXPECT_EQ(store.getInt("LevelLock"), 4);
  EXPECT_EQ(store.getFloat("AvgFPS"), 57.25f);
}

namespace {

// The name only labels failures, make writes the file, and reasonFragment must appear in the
// message that open gives.
struct BadFile {
  const char* name;
  void (*make)(const fs::path& file);
  const char* reasonFragment;
};

// The temporary stream closes at the end of the statement, so the file is complete when this
// returns.
void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

void makeForeignDatabase(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  // Closed before returning, so the test can read the finished file's bytes and the store meets no
  // other connection.
  sqlite3_close(db);
}

// The truncated header is 18 bytes: 15 characters of text, the NUL, 0x10 and the literal's own
// terminator.
const BadFile kBadFiles[] = {
    {"text", [](const fs::path& f) { writeText(f, "LevelLock=3\nTotalCoins=900\n"); }, "not a database"},
    {"truncated header", [](const fs::path& f) { writeText(f, std::string("SQLite format 3\0\x10", 18)); },
     "not a database"},
    {"another program's database",
     [](const fs::path& f) { makeForeignDatabase(f, "CREATE TABLE bookmarks (url TEXT); INSERT INTO bookmarks VALUES ('x')"); },
     "another program"},
    {"our mark on another layout",
     [](const fs::path& f) {
       // The application id matches but the columns do not, so the id alone must not be enough for
       // the store to accept a file.
       makeForeignDatabase(f, "PRAGMA application_id=1380205399; CREATE TABLE prefs (name TEXT, data BLOB)");
     },
     "unexpected tables"},
};

}  // namespace

TEST_F(StoreFile, AFileThatIsNotOurStoreIsMovedAsideAndAFreshOneStarts) {
  for (const BadFile& bad : kBadFiles) {
    SCOPED_TRACE(bad.name);
    // Each case starts in an empty directory, so the count of moved files below belongs to this
    // case alone.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    bad.make(file_);
    std::ifstream in(file_, std::ios::binary);
    // The bytes are read before the open, which moves the file away from this path.
    const std::string original((std::istreambuf_iterator<char>(in)), {});

    std::string message;
    auto& store = reopen(&message);
    EXPECT_NE(message.find(file_.string()), std::string::npos) << message;
    EXPECT_NE(message.find(bad.reasonFragment), std::string::npos) << message;
    EXPECT_NE(message.find("moved it to"), std::string::npos) << message;
    EXPECT_TRUE(engine_->log().contains(message));

    const auto moved = movedAside();
    ASSERT_EQ(moved.size(), 1u);
    std::ifstream kept(moved[0], std::ios::binary);
    // Compared inside EXPECT_TRUE so that a failure does not print the binary contents.
    EXPECT_TRUE(std::string((std::istreambuf_iterator<char>(kept)), {}) == original) << "moved, not rewritten";

    // The text case contains LevelLock=3, yet the fresh store must give the default 0.
    EXPECT_EQ(store.getInt("LevelLock"), 0);
    store.setInt("LevelLock", 2);
    // The message still holds the first open's text here, so the check for an empty one also
    // requires open to clear it.
    EXPECT_EQ(reopen(&message).getInt("LevelLock"), 2);
    EXPECT_TRUE(message.empty()) << message;
    EXPECT_EQ(movedAside().size(), 1u);
  }
}

TEST_F(StoreFile, AnEmptyFileBecomesAStore) {
  writeText(file_, "");
  std::string message;
  // A file of zero bytes counts as a new store, not a bad one: no message and nothing moved aside.
  reopen(&message).setInt("Settings", 1);
  EXPECT_TRUE(message.empty()) << message;
  EXPECT_TRUE(movedAside().empty());
  EXPECT_EQ(reopen().getInt("Settings"), 1);
}

TEST_F(StoreFile, AFileThatCannotBeOpenedLeavesTheStoreAsItWas) {
  Engine engine;
  auto& store = engine.module<KeyValueStore>();
  store.setInt("TotalCoins", 90);
  writeText(dir_ / "blocker", "a file where a folder should be");
  std::string message;
  // The path runs through a regular file, so the open fails whatever the user's rights. The store
  // must stay in memory with 90 still readable and further sets accepted.
  EXPECT_FALSE(store.open(dir_ / "blocker" / "prefs.sqlite", &message));
  EXPECT_NE(message.find("blocker"), std::string::npos) << message;
  EXPECT_TRUE(store.file().empty());
  EXPECT_EQ(store.getInt("TotalCoins"), 90);
  EXPECT_TRUE(store.setInt("TotalCoins", 120));
  EXPECT_EQ(store.getInt("TotalCoins"), 120);
}

// A write the file refuses (here: another process holds the file's write lock past the store's wait) is
// said once, the run goes on with the value, and the store says it no longer keeps writes.
TEST_F(StoreFile, AWriteTheFileRefusesIsSaidOnceAndTheStoreStopsKeeping) {
  Engine engine;
  auto& store = engine.module<KeyValueStore>();
  EXPECT_FALSE(store.keepsWrites()) << "a store in memory keeps nothing";
  ASSERT_TRUE(store.open(file_));
  EXPECT_TRUE(store.keepsWrites());
  std::vector<std::string> said;
  store.setWriteFailureHandler([&](const std::string& text) { said.push_back(text); });
  EXPECT_TRUE(store.setInt("TotalCoins", 10));
  EXPECT_TRUE(said.empty());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once without changing anything, so the store's next
  // writes are refused until the rollback.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(store.setInt("TotalCoins", 20));
  EXPECT_FALSE(store.deleteKey("TotalCoins"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Two writes were refused, the set and the delete, but only the first is reported, and it names
  // its key.
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said.front().find("'TotalCoins'"), std::string::npos) << said.front();
  EXPECT_FALSE(store.keepsWrites());
  EXPECT_FALSE(store.hasKey("TotalCoins")) << "the run goes on with the change";
  EXPECT_TRUE(store.setInt("LevelLock", 2)) << "the lock is gone";
  // A later write that succeeds does not bring the flag back; only the next open does.
  EXPECT_FALSE(store.keepsWrites()) << "a write was lost in this run";

  ASSERT_TRUE(store.open(file_));
  EXPECT_TRUE(store.keepsWrites()) << "a new file starts keeping again";
}

// A file that can be read but not written is played from: its keys read, every write is refused.
TEST_F(StoreFile, AReadOnlyFileIsReadAndKeepsNothing) {
  if (geteuid() == 0) GTEST_SKIP() << "file modes do not stop root (the command-line test covers this as another user)";
  reopen().setInt("LevelLock", 4);
  // The store is closed before the modes change, so the open below meets the file already
  // read-only.
  engine_.reset();
  fs::permissions(file_, fs::perms::owner_read);
  // The directory loses its write bit too, so no file can be created beside the store; the execute
  // bit stays so the file can be reached.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  Engine engine;
  auto& store = engine.module<KeyValueStore>();
  std::string message;
  const bool opened = store.open(file_, &message);
  // The modes are restored before the first ASSERT, so an early return still leaves a directory
  // that TearDown can delete.
  fs::permissions(dir_, fs::perms::owner_all);
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(opened) << message;
  EXPECT_NE(message.find("can't be written"), std::string::npos) << message;
  EXPECT_EQ(store.getInt("LevelLock"), 4);
  EXPECT_FALSE(store.keepsWrites());
  // The file is writable again by now, but the store still refuses: what it found at open holds.
  EXPECT_FALSE(store.setInt("LevelLock", 5));
}
