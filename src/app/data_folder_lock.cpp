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

}  // namespace

DataFolderLock::~DataFolderLock() {
  // Closing the file lets the lock go; the file stays, so a reader never sees it vanish under it.
  if (fd_ >= 0) close(fd_);
}

bool DataFolderLock::acquire(const std::filesystem::path& dataDir, std::string& holderText) {
  const std::filesystem::path file = dataDir / kFileName;
  // Close-on-exec: a link opened in the system's browser must not keep the folder locked after we quit.
  // A lock file we cannot write could not name us to another process; a folder that refuses it refuses
  // the store's writes too, so two games on it lose nothing to each other.
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return true;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    const std::string holder = holderOf(fd);
    close(fd);
    if (error != EWOULDBLOCK) return true;  // a file system without locks: nothing to go by
    holderText = holder.empty() ? std::string("another roadcrew process") : "roadcrew process " + holder;
    return false;
  }
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, pid.data(), pid.size(), 0);
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
  return true;
}

}  // namespace app
