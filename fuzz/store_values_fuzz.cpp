// libFuzzer target: a progress store (prefs.sqlite) whose values are hostile, opened and played from.
//
// The input describes a store file: the scene to start in, then rows of the store's table, each a key the
// game reads, the type the row claims and a value stored as SQLite stores it (an integer of any width, a
// real, a text, a blob or a null), so a row may claim one type and hold another, or hold an int far beyond
// anything the game writes. The file is made with the store's own schema, optionally damaged at one byte,
// opened as the executable opens it, listed as `roadcrew prefs list` lists it, and then the game starts in
// the scene the input names (the main menu, the level selection, a road or transport level, the parking
// jam) and plays a few seconds while a fixed-seed player presses and clicks what is on screen, so the menus
// and the levels read the values back and act on them. A store may be refused, moved aside or read in part;
// it may never crash, hang or trip a sanitizer. Build and run as docs/fuzzing.md says.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/progress_keys.h"
#include "fuzz_player.h"
#include "platform/store/kv_store.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFrames = 90;
constexpr int kClickEvery = 10;  // often enough that the menus lead on to a level within the run

const fs::path kContent = fs::path(ROADCREW_SOURCE_DIR) / "content";

constexpr const char* kScenes[] = {"MainMenu", "LevelSelection", "city__", "city_TransportMode", "Game"};

namespace keys = core::keys;
constexpr const char* kKeys[] = {
    keys::SelectedMode, keys::CurrentLevel, keys::LevelLock,     keys::Mode2LevelLock, keys::Mode4LevelLock,
    keys::TotalCoins,   keys::Mode2Unlocked, keys::Mode3Unlocked, keys::LastPlayedMode2, keys::Level,
    keys::TotalCash,    keys::Cash,          keys::Showing2XRewarded, keys::Graphics,  keys::Settings,
    keys::AvgFPS,       keys::GDPRConsentAd, keys::ImageName,     keys::SoundOff,      keys::QualityChoice,
    "",                 "key\nwith a newline",
};

// The file a worker process writes each input to, in a folder of its own in memory.
struct Scratch {
  fs::path dir;
  Scratch() {
    char pattern[] = "/dev/shm/roadcrew-store-fuzz-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    dir = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path file() const { return dir / "prefs.sqlite"; }
  void clear() const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) fs::remove_all(entry.path(), ec);
  }
};

const Scratch& scratch() {
  static const Scratch s;
  return s;
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool done() const { return pos_ >= size_; }
  uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  uint64_t bytes(int n) {
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= uint64_t{byte()} << (8 * i);
    return v;
  }
  std::string_view text() {
    const size_t n = std::min<size_t>(byte(), size_ - std::min(pos_, size_));
    const std::string_view out(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Writes the rows the input describes into a fresh file with the store's schema and mark, the way a build
// of the game would have left it. The store's own writer never makes most of these rows; that is the point.
void writeStore(const fs::path& file, Reader& in) {
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) std::abort();
  sqlite3_exec(db,
               "PRAGMA journal_mode=DELETE; PRAGMA application_id=1380205399; PRAGMA user_version=1;"
               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) "
               "WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &insert,
                     nullptr);
  while (!in.done()) {
    const char* key = kKeys[in.byte() % std::size(kKeys)];
    const uint8_t kind = in.byte();
    const int claimed[] = {0, 1, 2, 9};  // int, float, string, a type no build writes
    sqlite3_bind_text(insert, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int(insert, 2, claimed[(kind >> 3) % 4]);
    switch (kind % 6) {
      case 0: sqlite3_bind_int64(insert, 3, static_cast<int64_t>(in.bytes(8))); break;
      case 1: sqlite3_bind_int64(insert, 3, static_cast<int32_t>(in.bytes(4))); break;
      case 2: {
        double d;
        const uint64_t bits = in.bytes(8);
        std::memcpy(&d, &bits, sizeof d);
        sqlite3_bind_double(insert, 3, d);
        break;
      }
      case 3: {
        const std::string_view t = in.text();
        sqlite3_bind_text(insert, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
      }
      case 4: {
        const std::string_view t = in.text();
        sqlite3_bind_blob(insert, 3, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
      }
      default: sqlite3_bind_null(insert, 3); break;  // refused by NOT NULL: the row is not written
    }
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in(data, size);
  const uint8_t head = in.byte();
  const char* scene = kScenes[(head & 0x7f) % std::size(kScenes)];
  const bool damage = head & 0x80;
  const uint64_t damageAt = in.bytes(2);
  const uint8_t damageWith = in.byte();

  const fs::path file = scratch().file();
  scratch().clear();
  writeStore(file, in);
  if (damage) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(damageAt));
    f.put(static_cast<char>(damageWith));
  }

  auto engine = fuzzing::makeEngine(kContent);
  auto& store = engine->module<platform::KeyValueStore>();
  (void)store.open(file);
  for (const auto& entry : store.entries()) (void)entry.text.size();
  if (engine->loadSceneNow(scene)) fuzzing::play(*engine, kFrames, kClickEvery);
  return 0;
}
