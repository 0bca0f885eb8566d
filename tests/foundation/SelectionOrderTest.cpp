#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/TableViewSelectionOrderSaver.h"

namespace {

using Rows = std::vector<int>;

TEST(TableViewSelectionOrderSaver, PutsTheRowPickedLastFirst) {
  struct Case {
    const char* name;
    std::vector<Rows> selections;  // successive selections of one table
    Rows order;  // the answer to the last one
  };
  const Case cases[] = {
      {"first single row", {{4}}, {4}},
      {"command-click adds a row", {{4}, {4, 9}}, {9, 4}},
      {"command-click removes a row", {{4}, {4, 9}, {9}}, {9}},
      {"range extended downward", {{5}, {5, 6, 7, 8}}, {8, 7, 6, 5}},
      {"range extended upward", {{5}, {2, 3, 4, 5}}, {2, 3, 4, 5}},
      {"several rows from nothing", {{}, {7, 1, 3}}, {1, 3, 7}},
      {"select all around one row", {{3}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {0, 1, 2, 4, 5, 6, 7, 8, 9, 3}},
      {"click moves the single selection", {{2}, {6}}, {6}},
      {"same selection again", {{4}, {4, 9}, {4, 9}}, {9, 4}},
      {"everything deselected", {{4}, {4, 9}, {}}, {}},
      {"shrinking a range keeps the order", {{5}, {5, 6, 7, 8}, {5, 6, 7}}, {7, 6, 5}},
  };
  for (const Case& c : cases) {
    TableViewSelectionOrderSaver saver;
    Rows order;
    for (const Rows& selection : c.selections) order = saver.updateWithSelectedRowIndexes(selection);
    EXPECT_EQ(order, c.order) << c.name;
    EXPECT_EQ(saver.indexesForPreview(), c.order) << c.name;
  }
}

TEST(TableViewSelectionOrderSaver, AfterResetTheNextUpdateIsAFirstOne) {
  TableViewSelectionOrderSaver saver;
  saver.updateWithSelectedRowIndexes({4});
  saver.updateWithSelectedRowIndexes({4, 9});
  saver.reset();
  EXPECT_TRUE(saver.indexesForPreview().empty());
  EXPECT_EQ(saver.updateWithSelectedRowIndexes({9, 4}), (Rows{4, 9}));
}

// Rows removed above the picks move them up; the picks keep their order and
// the next update compares against their new rows.
TEST(TableViewSelectionOrderSaver, RenumberedRowsKeepThePickOrder) {
  struct Case {
    const char* name;
    Rows from, to;
    Rows order;  // right after the renumbering
    Rows next;  // the selection the table reports next
    Rows nextOrder;
  };
  // Picked 9, then 4: the order is {4, 9}.
  const Case cases[] = {
      {"a row above both removed", {4, 9}, {3, 8}, {3, 8}, {3, 8}, {3, 8}},
      {"a row between them removed", {4, 9}, {4, 8}, {4, 8}, {2, 4, 8}, {2, 4, 8}},
      {"one of them gone", {4, 9}, {-1, 8}, {8}, {8}, {8}},
      {"a row not named leaves", {9}, {7}, {7}, {7}, {7}},
  };
  for (const Case& c : cases) {
    TableViewSelectionOrderSaver saver;
    saver.updateWithSelectedRowIndexes({9});
    saver.updateWithSelectedRowIndexes({4, 9});
    saver.renumber(c.from, c.to);
    EXPECT_EQ(saver.indexesForPreview(), c.order) << c.name;
    EXPECT_EQ(saver.updateWithSelectedRowIndexes(c.next), c.nextOrder) << c.name;
  }
}

}  // namespace
