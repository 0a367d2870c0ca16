#include "lockdown/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace lockdown {

DataFile::DataFile(const char* name) : stream(&buffer) {
  // Not blocking: a pipe with no writer would hold the game at its open.
  int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    bMissing = errno == ENOENT;
    buffer.failure = std::strerror(errno);
    return;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    buffer.failure = std::strerror(errno);
  } else if (S_ISDIR(info.st_mode)) {
    buffer.failure = std::strerror(EISDIR);
  } else if (!S_ISREG(info.st_mode)) {
    // A pipe or a device may never end (/dev/zero).
    buffer.failure = "not a regular file";
  } else if (static_cast<std::uint64_t>(info.st_size) > kLargestDataFile) {
    // A huge file, sparse or not, would hold the game for seconds and take its memory.
    buffer.failure = "too large for a data file: " + std::to_string(info.st_size) +
                     " bytes, at most " + std::to_string(kLargestDataFile);
  } else {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    buffer.descriptor = fd;
    size = static_cast<std::uint64_t>(info.st_size);
    return;
  }
  ::close(fd);
}

DataFile::~DataFile() {
  if (buffer.descriptor >= 0) ::close(buffer.descriptor);
}

bool DataFile::Readable() {
  if (!Failure().empty()) return false;
  stream.peek();
  if (Failure().empty()) {
    stream.clear();  // an empty file is readable: its end is no failure
    return true;
  }
  return false;
}

std::size_t DataFile::ReadAt(std::uint64_t offset, void* into, std::size_t count) {
  if (buffer.descriptor < 0 || !Failure().empty()) return 0;
  std::size_t done = 0;
  while (done < count) {
    ssize_t n = ::pread(buffer.descriptor, static_cast<char*>(into) + done, count - done,
                        static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) buffer.failure = std::strerror(errno);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

DataFile::Buffer::int_type DataFile::Buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (descriptor < 0 || !failure.empty()) return traits_type::eof();
  ssize_t n;
  do {
    n = ::read(descriptor, bytes, sizeof bytes);
  } while (n < 0 && errno == EINTR);
  if (n < 0) {
    failure = std::strerror(errno);
    return traits_type::eof();
  }
  if (n == 0) return traits_type::eof();
  setg(bytes, bytes, bytes + n);
  return traits_type::to_int_type(*gptr());
}

}  // namespace lockdown
