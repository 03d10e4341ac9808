// One game process per data folder. Two games on one folder would each read-modify-write the same keys
// from their own copy of the store, and the last writer would win; so a game run holds an exclusive lock
// on roadcrew.lock in the folder for its whole life, with its process id written inside for the message
// another process gives. `prefs` reads take no lock; a `prefs` write takes it for its moment.
#pragma once

#include <filesystem>
#include <string>

namespace app {

class DataFolderLock {
 public:
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Takes the lock without waiting. False when another process has it, with `holder` saying which
  // ("roadcrew process 1234"). A folder where the lock file cannot be made or written (a read-only
  // folder, which no run can write progress into anyway) is taken as free.
  bool acquire(const std::filesystem::path& dataDir, std::string& holder);

  static constexpr const char* kFileName = "roadcrew.lock";

 private:
  int fd_ = -1;
};

}  // namespace app
