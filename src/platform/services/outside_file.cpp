/*
 * Opens the path once and makes every check on that descriptor, so the file checked is the file
 * read even if the path is replaced meanwhile. Type and size are tested before the first read, and
 * the size again for each chunk. The caller's text is assigned only after end of file, so a
 * failure leaves it as it was.
 */
#include "platform/services/outside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

const char* notAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a FIFO (a named pipe), not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

// Closes the descriptor on every return path; the negative value of a failed open is skipped.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

bool readOutsideFile(const std::filesystem::path& file, std::string& text, std::string& error) {
  // Non-blocking, so opening a FIFO returns at once and is refused below instead of waiting for a writer.
  const Fd in{open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (in.fd < 0) {
    error = errno == ENOENT ? std::string("no such file") : std::string("couldn't open it: ") + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (fstat(in.fd, &st) != 0) {
    error = std::string("couldn't read it: ") + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = notAFile(st.st_mode);
    return false;
  }
  // Shifting right by 20 turns bytes into MiB: 16777216 gives 16.
  const std::string tooBig = "it is bigger than " + std::to_string(kMaxOutsideFileBytes >> 20) + " MiB";
  if (static_cast<unsigned long long>(st.st_size) > kMaxOutsideFileBytes) {
    error = tooBig;
    return false;
  }
  std::string out;
  // The check above bounds this reservation to the limit.
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[64 * 1024];
  for (;;) {
    const ssize_t n = read(in.fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::string("couldn't read it: ") + std::strerror(errno);
      return false;
    }
    // Zero marks end of file, so a file that shrank since fstat just yields fewer bytes.
    if (n == 0) break;
    // The file may grow while it is read.
    if (out.size() + static_cast<size_t>(n) > kMaxOutsideFileBytes) {
      error = tooBig;
      return false;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  text = std::move(out);
  return true;
}

}  // namespace platform
