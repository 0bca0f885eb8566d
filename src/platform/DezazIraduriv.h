#pragma once

// The state of the maker's cleaning suite, which can host this application.
// Linux has no such suite, so the application never runs inside it.
class DezazIraduriv {
 public:
  DezazIraduriv() = delete;

  static constexpr bool isCleanUpSuite() { return false; }
};
