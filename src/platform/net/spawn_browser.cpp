#include "platform/net/spawn_browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/net/url_policy.h"

extern char** environ;

namespace et::net {
namespace {
void say(const std::string& line) {
  std::fprintf(stderr, "escape-trio: %s\n", line.c_str());
}
}  // namespace

SpawnBrowser::SpawnBrowser(std::string program) : program_(std::move(program)) {}

SpawnBrowser::~SpawnBrowser() {
  // Openers still running are left to finish on their own.
  reap();
}

void SpawnBrowser::reap() {
  for (auto it = children_.begin(); it != children_.end();) {
    int status = 0;
    const pid_t r = waitpid(*it, &status, WNOHANG);
    if (r == *it || (r < 0 && errno == ECHILD))
      it = children_.erase(it);
    else
      ++it;
  }
}

bool SpawnBrowser::open(const std::string& url) {
  reap();
  if (!isWebAddress(url)) {
    say("not opening '" + printable(url) + "': only http and https addresses are opened");
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener gets no input of ours.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
  // Nor any file or socket of ours beyond stdout and stderr: the browser may outlive us.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  std::string arg0 = program_;
  std::string arg1 = url;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, program_.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (err != 0) {
    say("cannot start " + program_ + " to open a web page: " + std::strerror(err));
    return false;
  }
  children_.push_back(pid);
  return true;
}

}  // namespace et::net
