#include "app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

namespace {

// The holder's process id as it wrote it; empty when it has not written it yet.
std::string holderOf(int fd) {
  char buf[32] = {};
  const ssize_t n = pread(fd, buf, sizeof buf - 1, 0);
  std::string text(buf, n > 0 ? static_cast<size_t>(n) : 0);
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text.find_first_not_of("0123456789") == std::string::npos ? text : std::string();
}

// Whether the store in the folder could take a write: the folder can be written (a new store, its journal),
// or the store file itself can. A read-only file system can't be written whatever the permissions say.
bool canWriteStore(const std::filesystem::path& dataDir, int openError) {
  if (openError == EROFS) return false;
  if (access(dataDir.c_str(), W_OK) == 0) return true;
  return access((dataDir / "prefs.sqlite").c_str(), W_OK) == 0;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
  // Closing the file lets the lock go; the file stays, so a reader never sees it vanish under it.
  if (fd_ >= 0) close(fd_);
}

DataFolderLock::Result DataFolderLock::acquire(const std::filesystem::path& dataDir, std::string& message) {
  const std::filesystem::path file = dataDir / kFileName;
  // Close-on-exec: a link opened in the system's browser must not keep the folder locked after we quit.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    if (!canWriteStore(dataDir, error)) {
      message = "the data folder " + dataDir.string() + " can't be written (" + std::strerror(error) +
                "): it is played from without its lock, and nothing this run does is kept";
      return Result::ReadOnly;
    }
    message = "couldn't open the lock file " + file.string() + ": " + std::strerror(error) +
              "; a game never runs unlocked on a folder it can write (remove what is in the lock file's place)";
    return Result::Refused;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    const std::string holder = holderOf(fd);
    close(fd);
    if (error != EWOULDBLOCK) {
      message = "couldn't lock " + file.string() + ": " + std::strerror(error) +
                "; a game never runs unlocked on a folder it can write";
      return Result::Refused;
    }
    message = holder.empty() ? std::string("another roadcrew process") : "roadcrew process " + holder;
    return Result::InUse;
  }
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, pid.data(), pid.size(), 0);
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
  return Result::Held;
}

}  // namespace app
