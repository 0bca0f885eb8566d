#pragma once

#include <gtest/gtest.h>

// Deletes, after each test, the objects the test asked to delete later.
// The application's event loop would have deleted them; a test that ends
// while they wait would otherwise leave them, and whatever they hold (a
// review's items, and through them a whole scanned tree), alive until the
// program exits, where the leak checker reports what only they still reach.
class DeferredDeleteFlush : public ::testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const ::testing::TestInfo& test) override;
};
