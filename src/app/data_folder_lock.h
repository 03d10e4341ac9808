// One game process per data folder. Two games on one folder would each read-modify-write the same keys
// from their own copy of the store, and the last writer would win; so a game run holds an exclusive lock
// on roadcrew.lock in the folder for its whole life, with its process id written inside for the message
// another process gives. `prefs` reads take no lock; a `prefs` write takes it for its moment.
//
// The lock fails closed: a folder the game could write progress into is never used without it. Only a
// folder that can't be written at all (where the store refuses every write anyway) is used unlocked.
#pragma once

#include <filesystem>
#include <string>

namespace app {

class DataFolderLock {
 public:
  enum class Result {
    Held,      // the lock is ours until this object goes
    InUse,     // another process has it; the message names it ("roadcrew process 1234")
    ReadOnly,  // the folder can't be written, so nothing needs the lock; the message says so
    Refused,   // the lock can't be taken on a folder that can be written; the message names the file and why
  };

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the lock without waiting.
  Result acquire(const std::filesystem::path& dataDir, std::string& message);

  static constexpr const char* kFileName = "roadcrew.lock";

 private:
  int fd_ = -1;
};

}  // namespace app
