#pragma once

#include <signal.h>
#include <spawn.h>

// How a helper program is started: in a session of its own (no controlling
// terminal, so sudo can never ask on one, and the application's signals to
// its own process group never reach it), with no signal blocked or
// ignored, and its descriptors as the file actions place them.
class SessionSpawn {
 public:
  SessionSpawn() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigfillset(&defaults);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
  }
  ~SessionSpawn() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SessionSpawn(const SessionSpawn&) = delete;
  SessionSpawn& operator=(const SessionSpawn&) = delete;

  posix_spawn_file_actions_t* actions() { return &actions_; }
  // posix_spawn's answer: 0, or the error number.
  int start(pid_t& pid, const char* path, char* const* argv, char* const* envp) {
    return posix_spawn(&pid, path, &actions_, &attributes_, argv, envp);
  }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};
