/*
 * Name helpers, a bounded whole-file reader, a wildcard folder listing and line readers for the
 * data files. readFileText checks a path with stat before opening it and with fstat after, so only
 * a regular file within kLargestDataFile is ever read. readContentFile wraps it and logs any
 * failure that is not a missing file. getFilesInDir walks folders in sorted order, tracking each
 * entered folder by device and inode. getLine and readStrings feed copyFile.
 */
#include "core/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <utility>

#include "core/Debug.h"

bool hasAnyExtension(std::string const& s) { return s.find('.') != std::string::npos; }

bool hasExtension(std::string const& s) { return hasAnyExtension(s); }

std::string getExtension(std::string const& file) {
  // The first dot starts the extension, so "a.b.lvl" gives ".b.lvl"; the dot is kept, and a
  // trailing lone dot counts as none.
  size_t dot = file.find('.');
  if (dot == std::string::npos || dot + 1 == file.size()) return "";
  return file.substr(dot);
}

void removeExtension(std::string& s) {
  size_t dot = s.find('.');
  if (dot != std::string::npos) s.erase(dot);
}

std::string getWithoutExtension(std::string s) {
  removeExtension(s);
  return s;
}

// An extension given without its dot gets one: "map" plus "lvl" becomes "map.lvl", while "map.lvl"
// is left as it is.
void addExtension(std::string& str, std::string extension) {
  if (extension.empty()) return;
  if (extension[0] != '.') extension = "." + extension;
  if (str.size() >= extension.size() &&
      str.compare(str.size() - extension.size(), extension.size(), extension) == 0)
    return;
  str += extension;
}

bool fileExists(std::string const& filename) {
  // Not blocking: a FIFO with no writer would hold the open until one comes.
  int const fd = ::open(filename.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

namespace {
// Why the file is no data file to read; empty for a regular file within the bound. A FIFO may
// never end (or never start), and a device such as /dev/zero never ends.
std::string describeRefusal(struct stat const& status) {
  // A directory is refused before the FIFO and device tests; only a regular file reaches the size
  // bound.
  if (S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(status.st_mode)) return "a FIFO, not a regular file";
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return "a device, not a regular file";
  if (!S_ISREG(status.st_mode)) return "not a regular file";
  return describeTooLarge(status.st_size);
}
}  // namespace

std::string describeTooLarge(long long size) {
  if (size <= kLargestDataFile) return "";
  return "too large for a data file: " + std::to_string(size) + " bytes, at most " +
         std::to_string(kLargestDataFile);
}

FileText readFileText(std::string const& name) {
  FileText file;
  // Looked at before it is opened: opening a device may act on it.
  struct stat status;
  // ENOTDIR, like ENOENT, counts as missing: a plain file somewhere on the path.
  if (::stat(name.c_str(), &status) != 0) {
    file.bMissing = errno == ENOENT || errno == ENOTDIR;
    file.failure = std::strerror(errno);
    return file;
  }
  file.failure = describeRefusal(status);
  if (!file.failure.empty()) return file;
  // Not blocking, and looked at again once open: the name may have changed in between.
  int const fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    file.bMissing = errno == ENOENT || errno == ENOTDIR;
    file.failure = std::strerror(errno);
    return file;
  }
  if (::fstat(fd, &status) != 0)
    file.failure = std::strerror(errno);
  else
    file.failure = describeRefusal(status);
  if (!file.failure.empty()) {
    ::close(fd);
    return file;
  }
  // The size was checked against the bound just above, so the reservation is at most 64 MiB.
  file.text.reserve(static_cast<size_t>(status.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t const got = ::read(fd, buffer, sizeof buffer);
    // An interrupted read is retried; any other error drops the text read so far.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      file.failure = std::strerror(errno);
      file.text.clear();
      ::close(fd);
      return file;
    }
    if (got == 0) break;
    file.text.append(buffer, static_cast<size_t>(got));
    // A file that grows while it is read is held to the bound too.
    if (file.text.size() > static_cast<size_t>(kLargestDataFile)) {
      // Putting the count read into st_size makes describeRefusal, which sees a regular file, give
      // the too-large message with that count.
      status.st_size = static_cast<off_t>(file.text.size());
      file.failure = describeRefusal(status);
      file.text = std::string();
      ::close(fd);
      return file;
    }
  }
  ::close(fd);
  file.bRead = true;
  return file;
}

void recordUnreadableDataFile(std::string const& name, std::string const& reason) {
  recordError("Error: data file could not be read:", name + " (" + reason + ")");
}

FileText readContentFile(std::string const& name) {
  FileText file = readFileText(name);
  // A missing file is not logged here; its caller tells it.
  if (!file.bRead && !file.bMissing) recordUnreadableDataFile(name, file.failure);
  return file;
}

namespace {
bool matchFrom(char const* name, char const* pattern) {
  for (; *pattern; ++pattern) {
    // A '*' tries every tail of the name, from the empty run up to the whole rest: "a*c" against
    // "abc" fails on "bc" and matches on "c".
    if (*pattern == '*') {
      for (char const* rest = name;; ++rest) {
        if (matchFrom(rest, pattern + 1)) return true;
        if (!*rest) return false;
      }
    }
    // '?' needs one character to be there; a name that runs out first fails.
    if (!*name) return false;
    if (*pattern != '?' && *pattern != *name) return false;
    ++name;
  }
  return *name == '\0';
}
}  // namespace

bool matchesPattern(std::string const& name, std::string const& pattern) {
  // The shortcut also matches names without a dot, which matchFrom would refuse.
  if (pattern == "*.*") return true;
  return matchFrom(name.c_str(), pattern.c_str());
}

namespace {
// The folders a listing has entered, by device and inode: links may lead to one again.
using FolderIds = std::set<std::pair<dev_t, ino_t>>;

void listFolder(std::string const& dir, std::string const& typeStr, FolderIds& entered,
                std::vector<std::string>& result, std::vector<RefusedEntry>& refused) {
  DIR* handle = opendir(dir.c_str());
  // A folder that cannot be opened adds nothing and is not reported.
  if (!handle) return;
  std::vector<std::string> names;
  while (dirent* entry = readdir(handle)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // The pattern filters sub-folders too: a folder whose name does not match is never entered.
    if (matchesPattern(name, typeStr)) names.push_back(name);
  }
  closedir(handle);
  std::sort(names.begin(), names.end());
  for (std::string const& name : names) {
    std::string path = dir + "/" + name;
    struct stat status;
    // stat follows links, so a link to a folder is entered like the folder itself.
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
      // Whatever it is, its reader says why it cannot be read.
      result.push_back(path);
    } else if (!entered.insert({status.st_dev, status.st_ino}).second) {
      refused.push_back({path, "a folder listed already, reached again through a link"});
    } else {
      // Below the first level every entry is listed, whatever typeStr was.
      listFolder(path, "*.*", entered, result, refused);
    }
  }
}
}  // namespace

std::vector<std::string> getFilesInDir(std::string dir, std::string const& typeStr) {
  std::vector<RefusedEntry> refused;
  return getFilesInDir(dir, typeStr, refused);
}

std::vector<std::string> getFilesInDir(std::string dir, std::string const& typeStr,
                                       std::vector<RefusedEntry>& refused) {
  std::vector<std::string> result;
  FolderIds entered;
  struct stat status;
  // The starting folder is marked entered, so a link inside it back to it is refused rather than
  // listed again.
  if (stat(dir.c_str(), &status) == 0) entered.insert({status.st_dev, status.st_ino});
  listFolder(dir, typeStr, entered, result, refused);
  return result;
}

void getLine(std::istream& in, std::string& s) {
  s.clear();
  // Blank lines are skipped; s ends empty only when the stream has no more lines.
  while (s.empty() && std::getline(in, s)) {
  }
  // A last line with no line end is kept: getline sets only eofbit there, not failbit.
  if (!in) s.clear();
}

void readStrings(std::istream& in, std::vector<std::string>& strings,
                 std::string const& endString) {
  while (in) {
    std::string s;
    getLine(in, s);
    // Since getLine skips blank lines, an empty string here means the stream has ended.
    if (s.empty()) return;
    if (s == endString) return;
    strings.push_back(s);
  }
}

void copyFile(std::string const& oldFile, std::string const& newFile) {
  std::vector<std::string> lines;
  std::ifstream in(oldFile.c_str());
  // Blank lines and everything from the first "END_FILE" line on are left out of the copy; an
  // unreadable source yields an empty copy.
  readStrings(in, lines, "END_FILE");
  std::ofstream out(newFile.c_str(), std::ios::trunc);
  if (!out) {
    recordError("Error: failed to open out stream to", newFile);
    // Failing to open the target ends the whole program.
    std::exit(1);
  }
  for (std::string const& line : lines) out << line << std::endl;
}

std::string winGetFile(bool /*bGetFolder*/) { return ""; }
