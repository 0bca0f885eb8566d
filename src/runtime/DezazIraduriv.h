#pragma once

// The state of the maker's cleaning suite on this machine. Linux has no such
// suite, so the application never runs as a member of it.
class DezazIraduriv {
 public:
  DezazIraduriv() = delete;

  // Whether the application runs as a member of the cleaning suite.
  static bool isCleanUpSuite() { return false; }
};
