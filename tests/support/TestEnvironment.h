#pragma once

#include "UnprivilegedProcess.h"

// What every test program sets up around its tests, whichever application
// object it runs in: an offscreen display, a private runtime folder, a
// private data folder, a private configuration folder (for what Qt keeps of
// its own), the command line for GoogleTest, and settings that live in
// memory only. The private folders are removed however the program
// ends (see FolderRemovalParent); a new run that a test started as another
// user makes none (the test that asked for it gives it its own).
// Make one before the application object and call run() after it.
class TestEnvironment {
 public:
  TestEnvironment(int& argc, char** argv);
  TestEnvironment(const TestEnvironment&) = delete;
  TestEnvironment& operator=(const TestEnvironment&) = delete;

  // Runs every test and answers the program's exit status; in a new run
  // that a test started as another user, runs that test's work instead.
  int run();

 private:
  // First, so that a new run drops to its user before it makes anything.
  UnprivilegedProcess unprivileged_;
};
