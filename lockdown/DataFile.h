// A data file opened for reading as a stream that says why it failed. The standard file
// streams open a folder as if it were a file and then throw at the first read, and keep the
// reason of a failed open or read to themselves; the readers of the game's files (the sheet,
// the palette, the levels) need both the reason and to go on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <streambuf>
#include <string>

namespace lockdown {

// The largest data file read: 64 MiB. The shipped files hold a few kilobytes (the sheet a
// few hundred) and the largest level the editor can be made to write a few megabytes; a
// larger file is refused before anything of it is read.
constexpr std::uint64_t kLargestDataFile = 64ull << 20;

class DataFile {
 public:
  // Opens the file; only a regular file of at most kLargestDataFile bytes is read (a folder,
  // a pipe, a device or a larger file is refused).
  explicit DataFile(const char* name);
  ~DataFile();
  DataFile(const DataFile&) = delete;
  DataFile& operator=(const DataFile&) = delete;

  // Reads end at a read error as at the end of the file; Failure() then says why.
  std::istream& Stream() { return stream; }
  // Empty while nothing failed, else why the file could not be opened or read on.
  const std::string& Failure() const { return buffer.failure; }
  // The file is not there at all.
  bool Missing() const { return bMissing; }
  // Whether the file can be read from its start: tries the first read, keeping what it read.
  bool Readable();
  // The size of the file as opened; 0 when it could not be opened.
  std::uint64_t Size() const { return size; }
  // Reads up to `count` bytes at `offset`, apart from the stream; fewer only at the end of the
  // file or at a read error, which Failure() then says.
  std::size_t ReadAt(std::uint64_t offset, void* into, std::size_t count);

 private:
  class Buffer : public std::streambuf {
   public:
    int_type underflow() override;
    int descriptor = -1;
    std::string failure;
    char bytes[64 * 1024];
  };
  Buffer buffer;
  std::istream stream;
  bool bMissing = false;
  std::uint64_t size = 0;
};

}  // namespace lockdown
