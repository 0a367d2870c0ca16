#include "core/Debug.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <unordered_map>
#include <vector>

char const* debugFile = "C:/C/error.txt";

bool bDebug = true;
bool bDebugFunction = false;
bool bSurfaceDebug = false;
bool bDebugList = false;
bool bDebugManager = false;
bool bProfileProcesses = false;

namespace {
// Copies of one line written before the rest are only counted: a hostile file can ask for the
// same error a million times.
long const kCopiesWritten = 100;
// Different lines whose copies are counted together: a few lines that come in turn (two errors
// a frame) repeat as surely as one line does.
size_t const kLinesRemembered = 64;

// Which lines are written and which only counted. Each of the last kLinesRemembered different
// lines is written a hundred times, then counted. A count is told just before the next line that
// is written, once it is at least as large as all told before of its line: a run of lines coming
// in turn writes nothing at all, and a line held back between ever new lines writes a count line
// only each time its total doubles.
class RepeatCounter {
 public:
  // Whether the line is to be written; the counts due before it are appended to `due`.
  bool admit(std::string const& line, std::vector<std::string>& due) {
    auto const found = index.find(line);
    if (found != index.end()) {
      recent.splice(recent.begin(), recent, found->second);
      Entry& entry = recent.front();
      if (entry.copies >= kCopiesWritten) {
        entry.repeats++;
        return false;
      }
      takeCounts(due, false);
      entry.copies++;
      lineAbove = line;
      return true;
    }
    takeCounts(due, false);
    recent.push_front(Entry{line, 1, 0, 0});
    index[line] = recent.begin();
    if (recent.size() > kLinesRemembered) {
      // A line forgotten takes its count along: told now, or never.
      if (recent.back().repeats > 0) tell(recent.back(), due);
      index.erase(recent.back().line);
      recent.pop_back();
    }
    lineAbove = line;
    return true;
  }

  // The counts held back as lines, oldest line first; with bAll every count, else those due.
  // The lines stay remembered.
  void takeCounts(std::vector<std::string>& due, bool bAll) {
    for (auto entry = recent.rbegin(); entry != recent.rend(); ++entry)
      if (entry->repeats > 0 && (bAll || entry->repeats >= entry->told)) tell(*entry, due);
  }

  void forget() {
    recent.clear();
    index.clear();
    lineAbove.clear();
  }

 private:
  struct Entry {
    std::string line;
    long copies;
    // Copies counted since the last count told, and all told so far.
    long repeats;
    long told;
  };

  void tell(Entry& entry, std::vector<std::string>& due) {
    std::string const which =
        entry.line == lineAbove ? "the line above" : "the line \"" + entry.line + "\"";
    due.push_back("(" + which + " came " + std::to_string(entry.repeats) + " more times)");
    lineAbove = due.back();
    entry.told += entry.repeats;
    entry.repeats = 0;
  }

  // Most recent first.
  std::list<Entry> recent;
  std::unordered_map<std::string, std::list<Entry>::iterator> index;
  // The last line put in the file, which a count may call "the line above".
  std::string lineAbove;
};

// The log file held open at the path it was opened for. The file is opened for appending, so
// that every line lands at its end as it stands: another copy of the game that empties the log
// leaves no hole of zeros before this one's next line.
class LogFile {
 public:
  void write(std::string const& line) {
    if (!isOpenAt(debugFile)) open(0);
    std::vector<std::string> due;
    bool const bWrite = counter.admit(line, due);
    for (std::string const& count : due) put(count);
    if (bWrite) put(line);
  }

  // Each start of the game empties the log: what it cannot take is told again for that start.
  void clear() {
    close();
    bReported = false;
    open(O_TRUNC);
  }

  void close() {
    writeRepeats();
    if (fd >= 0) ::close(fd);
    fd = -1;
    bOpenTried = false;
    counter.forget();
  }

  void writeRepeats() {
    std::vector<std::string> due;
    counter.takeCounts(due, true);
    for (std::string const& count : due) put(count);
  }

 private:
  // Open at the path asked for, and still there: a log removed while open is made again.
  bool isOpenAt(char const* path) {
    if (!bOpenTried || !path || openPath != path) return false;
    struct stat status;
    if (fd >= 0 && fstat(fd, &status) == 0 && status.st_nlink == 0) return false;
    return true;
  }

  // A log that cannot be opened is not tried again until the path changes or it is cleared.
  void open(int mode) {
    close();
    openPath = debugFile ? debugFile : "";
    bOpenTried = true;
    // Not blocking: a log that is a FIFO would hold the game at the open until someone reads
    // it, and at every line its reader does not take.
    fd = ::open(openPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | mode,
                0644);
    if (fd < 0) reportFailure(errno);
  }

  // One write per line, so that the file is complete up to the last line; a failed write,
  // or one that would wait, loses the line.
  void put(std::string const& line) {
    if (fd < 0) return;
    std::string const text = line + '\n';
    // A FIFO whose reader has gone would end the game with SIGPIPE: the signal is held back
    // for the write, and taken away unseen when the write raised it.
    sigset_t pipeSignal, old;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
    size_t done = 0;
    int error = 0;
    while (done < text.size()) {
      ssize_t const written = ::write(fd, text.data() + done, text.size() - done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        error = written < 0 ? errno : ENOSPC;
        break;
      }
      done += static_cast<size_t>(written);
    }
    if (error == EPIPE && !sigismember(&old, SIGPIPE)) {
      sigset_t pending;
      sigpending(&pending);
      timespec const none{};
      if (sigismember(&pending, SIGPIPE)) sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (error != 0) reportFailure(error);
  }

  // Nobody reads a log that cannot be written: said once on standard error, for each path.
  void reportFailure(int error) {
    if (bReported && reportedPath == openPath) return;
    bReported = true;
    reportedPath = openPath;
    std::fprintf(stderr, "qor: the debug log \"%s\" cannot be written: %s\n", openPath.c_str(),
                 describeFailure(error));
    std::fflush(stderr);
  }

  static char const* describeFailure(int error) {
    // What a FIFO gives when opened without a reader, and when its reader falls behind.
    if (error == ENXIO) return "it is a FIFO that nobody reads: a line would wait for a reader";
    if (error == EAGAIN) return "it cannot take a line without waiting";
    if (error == EPIPE) return "its reader has gone";
    return std::strerror(error);
  }

  int fd = -1;
  std::string openPath;
  bool bOpenTried = false;
  RepeatCounter counter;
  bool bReported = false;
  std::string reportedPath;
};

// Never destroyed: the destructors of other globals still log at exit. The count held back is
// written at exit.
LogFile& logFile() {
  static LogFile* file = [] {
    std::atexit(flushDebugLog);
    return new LogFile;
  }();
  return *file;
}
}  // namespace

void writeDebugLine(std::string const& line) { logFile().write(line); }

void flushDebugLog() { logFile().writeRepeats(); }

void clearDebugFile() { logFile().clear(); }
