#include "game/DataFiles.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>

#include "core/Debug.h"
#include "core/Files.h"

namespace {
char const* const kFolder = "xml";
char const* const kEpisodesFile = "xml/episodes.xml";
// The files qor ships with; what each declares is left out when it is missing.
char const* const kShippedFiles[] = {"settings.xml", "ships.xml", "weapons.xml", "episodes.xml"};

// Whether the listing took `path` itself or, for a folder, any file inside it.
bool isListed(std::string const& path, std::vector<std::string> const& files) {
  for (std::string const& file : files)
    if (file == path || file.compare(0, path.size() + 1, path + "/") == 0) return true;
  return false;
}

// Why the listing found nothing at `path`.
std::string describeUnlisted(std::string const& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return std::strerror(errno);
  if (S_ISDIR(status.st_mode)) return "a folder holding no file";
  return "not listed";
}

// The root element of one file; false, with a log line naming it, when the file holds nothing
// to read.
bool readDataFile(std::string const& name, XmlElement& root) {
  FileText const file = readFileText(name);
  std::string const nothing = file.getNothingToRead();
  if (!nothing.empty()) {
    recordUnreadableDataFile(name, nothing);
    return false;
  }
  std::istringstream in(file.text);
  readElement(in, root, "", name);
  return true;
}
}  // namespace

std::vector<DataFile> readDataFiles() {
  std::vector<RefusedEntry> refused;
  std::vector<std::string> const files = getFilesInDir(kFolder, "*.xml", refused);
  for (RefusedEntry const& entry : refused) recordUnreadableDataFile(entry.path, entry.reason);
  for (char const* shipped : kShippedFiles) {
    std::string const path = std::string(kFolder) + "/" + shipped;
    bool const bRefused = std::any_of(refused.begin(), refused.end(),
                                      [&path](RefusedEntry const& e) { return e.path == path; });
    if (!bRefused && !isListed(path, files)) recordUnreadableDataFile(path, describeUnlisted(path));
  }
  std::vector<DataFile> read;
  for (std::string const& name : files) {
    DataFile file;
    file.name = name;
    if (readDataFile(name, file.root)) read.push_back(file);
  }
  return read;
}

std::string describeMissingEpisodes() {
  std::string const path = kEpisodesFile;
  struct stat status;
  if (stat(path.c_str(), &status) != 0)
    return "\"" + path + "\" is missing (" + std::strerror(errno) + ")";
  if (S_ISDIR(status.st_mode)) return "\"" + path + "\" is a folder";
  std::string const nothing = readFileText(path).getNothingToRead();
  if (!nothing.empty()) return "\"" + path + "\" cannot be read (" + nothing + ")";
  return "\"" + path + "\" declares none";
}
