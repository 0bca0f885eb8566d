/*
 * Checks that raw value 2 converts to an enumerator, while 3 and -1 convert to an empty result.
 */
#include <gtest/gtest.h>

#include "scan/ScanningStateObserverState.h"

TEST(ScanningStateObserverStateTest, RawValuesOutsideTheRangeGiveNoState) {
  EXPECT_EQ(scanningStateObserverStateFromRawValue(2), ScanningStateObserverState::scanningSelectedRoot);
  EXPECT_FALSE(scanningStateObserverStateFromRawValue(3));
  EXPECT_FALSE(scanningStateObserverStateFromRawValue(-1));
}
