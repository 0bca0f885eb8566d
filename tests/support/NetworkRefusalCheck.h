#pragma once

#include <gtest/gtest.h>

// Puts the network factory in loopback-only mode for the whole test program
// and fails any test during which it refused a request: a test may reach its
// own loopback server only, and must not even try any other host.
class NetworkRefusalCheck : public ::testing::EmptyTestEventListener {
 public:
  NetworkRefusalCheck();
  void OnTestStart(const ::testing::TestInfo&) override;
  void OnTestEnd(const ::testing::TestInfo&) override;
};
