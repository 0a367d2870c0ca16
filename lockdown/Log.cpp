#include "lockdown/Log.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>

namespace lockdown {

const char* logFileName = "error.txt";

namespace {

// The log stays open from the first line on (a flood of lines must not open the file once
// each), and is opened again when `logFileName` names another file. A line equal to the
// one before it is only counted; the count is written once the next different line comes
// or the log is flushed, so a flood of one message costs two lines.
// The log never holds the game up: it is opened and written without waiting, so a pipe that
// nobody reads, or a full one, loses the line. The first line lost is said on standard error.
class LogFile {
 public:
  void Write(const std::string& line, bool bAppend) {
    if (!bAppend || fd < 0 || openName != logFileName) Open(bAppend);
    if (fd < 0) return;  // a log that cannot be opened loses the line
    if (bHasLast && line == last) {
      ++repeats;
      return;
    }
    WriteRepeats();
    Put(line + '\n');
    last = line;
    bHasLast = true;
  }
  void Flush() {
    if (fd < 0) return;
    WriteRepeats();
  }

 private:
  void Open(bool bAppend) {
    Flush();
    if (fd >= 0) ::close(fd);
    if (openName != logFileName) bLossTold = false;
    openName = logFileName;
    fd = ::open(openName.c_str(),
                O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (bAppend ? O_APPEND : O_TRUNC), 0666);
    if (fd < 0) TellLoss(errno);
    bHasLast = false;
    repeats = 0;
  }
  void WriteRepeats() {
    if (repeats == 0) return;
    Put("(the line above came " + std::to_string(repeats) + " more time" +
        (repeats == 1 ? "" : "s") + ")\n");
    repeats = 0;
  }
  void Put(const std::string& text) {
    // A pipe whose reader has gone would end the game with SIGPIPE: it is held back for the
    // write, and taken away unseen if the write raised it.
    sigset_t pipeSignal, old;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
    std::string::size_type done = 0;
    int error = 0;
    while (done < text.size()) {
      ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        error = n < 0 ? errno : ENOSPC;
        break;
      }
      done += static_cast<std::string::size_type>(n);
    }
    if (error == EPIPE && !sigismember(&old, SIGPIPE)) {
      sigset_t pending;
      sigpending(&pending);
      timespec none{};
      if (sigismember(&pending, SIGPIPE)) sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (error != 0) TellLoss(error);
  }
  void TellLoss(int error) {
    if (bLossTold) return;
    bLossTold = true;
    if (error == EAGAIN || error == ENXIO)
      std::fprintf(stderr,
                   "lockdown: the log %s cannot take a line without waiting: lines are lost\n",
                   openName.c_str());
    else
      std::fprintf(stderr, "lockdown: the log %s cannot be written (%s): lines are lost\n",
                   openName.c_str(), std::strerror(error));
    std::fflush(stderr);
  }

  int fd = -1;
  std::string openName, last;
  bool bHasLast = false;
  bool bLossTold = false;
  long repeats = 0;
};

LogFile& TheLog() {
  // Never destroyed, so that objects destroyed at exit can still log; the count of the
  // last line is written at exit.
  static LogFile* log = [] {
    std::atexit(FlushLog);
    return new LogFile;
  }();
  return *log;
}

}  // namespace

namespace {
// An ending taken beside the game thread logs too.
std::mutex logMutex;
}  // namespace

void LogMessage(const std::string& text, bool bAppend) {
  std::lock_guard<std::mutex> lock(logMutex);
  TheLog().Write(text, bAppend);
}

void LogNumber(double value, bool bAppend) {
  std::ostringstream text;
  text << value;
  std::lock_guard<std::mutex> lock(logMutex);
  TheLog().Write(text.str(), bAppend);
}

void FlushLog() {
  std::lock_guard<std::mutex> lock(logMutex);
  TheLog().Flush();
}

std::string Format(const char* format, ...) {
  char buffer[512];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) return std::string();
  return std::string(buffer);
}

}  // namespace lockdown
