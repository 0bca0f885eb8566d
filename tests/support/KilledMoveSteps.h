#pragma once

#include "transfer/ItemMover.h"

// The steps a move across file systems may be killed after, and whether
// its source stays once the sweep has run (else its copy stands in place,
// the move done).
struct KilledMoveStep {
  ItemMover::Step killedAfter;
  bool sourceStays;
};
inline constexpr KilledMoveStep kKilledMoveSteps[] = {{ItemMover::Step::copied, true},
                                                      {ItemMover::Step::setAside, true},
                                                      {ItemMover::Step::checked, true},
                                                      {ItemMover::Step::inPlace, false},
                                                      {ItemMover::Step::markedMoved, false}};
