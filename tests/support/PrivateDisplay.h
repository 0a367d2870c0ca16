// An X server of a test's own (Xvfb), for tests that hold, grab or type on a display, resize
// in it or end it: on the shared display a keyboard and pointer held, or keys sent through the
// server, would reach the tests running beside them. Used by both games' tests.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

class PrivateDisplay {
 public:
  PrivateDisplay() {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid = fork();
    if (pid == 0) {
      ::close(ready[0]);
      // Its complaints about fonts and extensions are no part of the test.
      int const quiet = open("/dev/null", O_WRONLY);
      dup2(quiet, STDOUT_FILENO);
      dup2(quiet, STDERR_FILENO);
      std::string const fd = std::to_string(ready[1]);
      // Without -noreset the server resets when its last client leaves, and refuses the
      // clients that come meanwhile: SDL looks at the display and leaves before it opens it.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    ::close(ready[1]);
    // The server writes its display number once it takes connections; a server that cannot
    // start closes the pipe.
    std::string number;
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    while (pid > 0 && poll(&wait, 1, kStartLimitMs) == 1 && ::read(ready[0], &c, 1) == 1 &&
           c != '\n')
      number += c;
    ::close(ready[0]);
    if (!number.empty()) name = ":" + number;
  }
  ~PrivateDisplay() { kill(); }
  PrivateDisplay(PrivateDisplay const&) = delete;
  PrivateDisplay& operator=(PrivateDisplay const&) = delete;

  // Ends the server, as a display that goes away; its clients lose their connection. Asked
  // to end, it takes its lock file and socket with it.
  void kill() {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    // A server held (SIGSTOP) takes the request once it goes on.
    ::kill(pid, SIGCONT);
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > end) {
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid = -1;
  }

  // A signal to the server: SIGSTOP holds it as a display that no longer answers, SIGCONT
  // lets it go on.
  void send(int sig) const {
    if (pid > 0) ::kill(pid, sig);
  }

  // ":N", empty when no server started.
  std::string name;

 private:
  // A loaded machine may take a while to start a server.
  static int const kStartLimitMs = 60000;
  pid_t pid = -1;
};
