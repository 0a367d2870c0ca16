// File-name helpers, the recursive data-folder listing and line readers.
#pragma once

#include <istream>
#include <string>
#include <vector>

bool hasAnyExtension(std::string const& s);
bool hasExtension(std::string const& s);
std::string getExtension(std::string const& file);
void removeExtension(std::string& s);
std::string getWithoutExtension(std::string s);
void addExtension(std::string& str, std::string extension);
// Whether the name opens for reading; a FIFO is opened without waiting for its writer.
bool fileExists(std::string const& filename);

// The largest file qor reads as a data file, level or class table: 64 MiB. The shipped ones
// hold a few kilobytes and the largest level a test or benchmark writes about 25 MB; a larger
// file is refused before it is read.
constexpr long long kLargestDataFile = 64LL << 20;

// A whole file as text, or the reason why it cannot be read: the system's ("No such file or
// directory", "Is a directory", "Permission denied"), or that it is no regular file (a FIFO,
// which may never end or never start, or a device such as /dev/zero, which never ends) or
// larger than kLargestDataFile.
struct FileText {
  bool bRead = false;
  // No file of that name, or no folder on its path.
  bool bMissing = false;
  std::string text;
  std::string failure;
  // Why the file gives nothing to read: its failure, or that it is empty; empty when it holds
  // text.
  std::string getNothingToRead() const {
    if (!bRead) return failure;
    return text.empty() ? "the file is empty" : "";
  }
};
FileText readFileText(std::string const& name);
// Why a file of that many bytes is not read, empty when it is: the editor saves no level that
// could not be read back.
std::string describeTooLarge(long long size);
// A file of content (an image, a sound, the music, the font) read whole as a data file is, so
// that a FIFO or a device never holds a frame; one that is there but refused or unreadable is
// logged as a data file is. A missing one is left to its reader to tell, in its own words.
FileText readContentFile(std::string const& name);
// The line a data file that cannot be read leaves in the log.
void recordUnreadableDataFile(std::string const& name, std::string const& reason);

// Whether a name matches a wildcard pattern ('*' any run, '?' one character);
// "*.*" matches every name, as the data-folder search expects.
bool matchesPattern(std::string const& name, std::string const& pattern);

// Lists the entries of `dir` matching `typeStr`, sorted by name; a matching sub-folder is
// listed whole, recursively. Paths are `dir`, '/', entry name.
std::vector<std::string> getFilesInDir(std::string dir, std::string const& typeStr);
// An entry left out of a listing, with the reason.
struct RefusedEntry {
  std::string path;
  std::string reason;
};
// The same listing; a folder reached again through links (a link back to a folder that holds
// it would be listed without end) is left out and named in `refused`.
std::vector<std::string> getFilesInDir(std::string dir, std::string const& typeStr,
                                       std::vector<RefusedEntry>& refused);

void getLine(std::istream& in, std::string& s);
void readStrings(std::istream& in, std::vector<std::string>& strings, std::string const& endString);
void copyFile(std::string const& oldFile, std::string const& newFile);

// There is no file dialog on this platform: always answers as a cancelled dialog.
std::string winGetFile(bool bGetFolder);
