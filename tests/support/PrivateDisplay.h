// An X server of a test's own, for tests that hold or type on a display: a keyboard and pointer
// held, or keys sent through the server, on the shared display would reach the tests running
// beside them.
#pragma once

#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

class PrivateDisplay {
 public:
  PrivateDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
      ::close(fds[0]);
      std::string const fd = std::to_string(fds[1]);
      // Its complaints about fonts and extensions are no part of the test.
      if (freopen("/dev/null", "w", stderr) == nullptr) _exit(127);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    ::close(fds[1]);
    // The server writes its display number once it takes connections.
    std::string number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) name = ":" + number;
  }
  ~PrivateDisplay() { stop(); }
  // The server gone, as when a display is lost.
  void stop() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  PrivateDisplay(PrivateDisplay const&) = delete;
  PrivateDisplay& operator=(PrivateDisplay const&) = delete;

  std::string name;

 private:
  pid_t pid = -1;
};
