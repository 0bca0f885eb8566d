/*
 * Checks how OperationsListViewRepresentation arranges a run's items into rows and tells its
 * listener about it. The items carry their own results; the constructor and update() read them and
 * give either plain rows or two group rows whose children are the items. A result set on an item
 * later shows in the rows after the next update(). The tests cover the arrangement for mixed
 * outcomes, the order of the listener's calls, and what a rebuild does to sections the user
 * collapsed.
 */
#include <gtest/gtest.h>

#include "ReviewListFixture.h"
#include "operations/OperationsListViewRepresentationListener.h"
#include "selected/OperationsGroup.h"
#include "selected/OperationsGroupListener.h"

namespace {

// Both callbacks write to one list, so a test can check their order relative to each other as well
// as their number.
struct RepresentationCallLog : OperationsListViewRepresentationListener {
  std::vector<std::string> calls;
  void viewRepresentationDidChangeState() override { calls.push_back("state"); }
  void viewRepresentationDidChangeItems() override { calls.push_back("items"); }
};

struct GroupCallCounter : OperationsGroupListener {
  int calls = 0;
  void operationsGroupDidChangeExpandState() override { ++calls; }
};

enum class Outcome {
  review,
  success,
  warned,
  gone,
  failed
};

// Warned and gone both carry a warning message yet count differently: warned is a success and
// lands among the done items, gone lands among those not done. The last return is reached only by
// a value outside the enum.
OperationResult resultOf(Outcome outcome) {
  switch (outcome) {
    case Outcome::review:
      return OperationResult::review();
    case Outcome::success:
      return OperationResult::success();
    case Outcome::warned:
      return OperationResult::success(WarningMessage{"Renamed", "a.txt is now a 2.txt"});
    case Outcome::gone:
      return OperationResult::alreadyGone(WarningMessage{"No longer at its place", "a.txt was gone"});
    case Outcome::failed:
      return OperationResult::failed(Error{"com.zelvane", 1, "refused", {}});
  }
  return {};
}

class OperationsListViewRepresentationTest : public ReviewListFixture {};

// How a finished run's results arrange the rows: the items alone, or the
// two sections with the items in run order (by their index in the run),
// titled in the words of the action that ran.
TEST_F(OperationsListViewRepresentationTest, ResultsArrangeTheRows) {
  struct Case {
    const char* name;
    CollectionAction action;
    std::vector<Outcome> outcomes;
    std::vector<int> plainRows;  // used when there are no sections
    std::vector<int> notRemoved;  // first section
    std::vector<int> removed;  // second section
  };
  // Sections appear only when a run has both done and not done items; if all fall on one side the
  // rows stay plain. For success, failed, success, failed, the items at 1 and 3 go to the first
  // section and those at 0 and 2 to the second, each keeping run order.
  const std::vector<Case> cases = {
      {"all removed", CollectionAction::remove, {Outcome::success, Outcome::success, Outcome::warned}, {0, 1, 2}, {}, {}},
      {"all failed", CollectionAction::remove, {Outcome::failed, Outcome::failed}, {0, 1}, {}, {}},
      {"none done yet", CollectionAction::copy, {Outcome::review, Outcome::review}, {0, 1}, {}, {}},
      {"some failed", CollectionAction::remove, {Outcome::success, Outcome::failed, Outcome::success, Outcome::failed}, {}, {1, 3}, {0, 2}},
      {"a warning counts as done, a waiting item as not done", CollectionAction::remove, {Outcome::warned, Outcome::review}, {}, {1}, {0}},
      {"an item gone already was not done", CollectionAction::remove, {Outcome::gone, Outcome::success, Outcome::gone}, {}, {0, 2}, {1}},
      {"every item gone already", CollectionAction::remove, {Outcome::gone, Outcome::gone}, {0, 1}, {}, {}},
      {"a move says moved", CollectionAction::move, {Outcome::failed, Outcome::success}, {}, {0}, {1}},
      {"a copy says copied", CollectionAction::copy, {Outcome::success, Outcome::failed}, {}, {1}, {0}},
  };
  // The title of the not done section comes first, matching the order of the rows.
  const auto titlesOf = [](CollectionAction action) -> std::pair<const char*, const char*> {
    switch (action) {
      case CollectionAction::move:
        return {"Not moved items", "Moved items"};
      case CollectionAction::copy:
        return {"Not copied items", "Copied items"};
      case CollectionAction::remove:
        break;
    }
    return {"Not removed items", "Removed items"};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto items = makeItems(static_cast<int>(c.outcomes.size()));
    OperationsListViewRepresentation representation(items);
    representation.setAction(c.action);
    // The results arrive after the constructor has arranged its rows, so the checks below depend
    // on update() arranging them again.
    for (size_t at = 0; at < items.size(); ++at) items[at]->setResult(resultOf(c.outcomes[at]), std::nullopt);
    // Every case passes the same counts, even the one with three successes, so the arrangement
    // must come from the items' results and not from the state.
    representation.update(OperationsManagerState::completed(1, 0, 1), items, QByteArray("/dest"));

    const auto& rows = representation.displayItems();
    // An empty first section marks a case that expects plain rows, so a case with sections must
    // name at least one item that was not done.
    if (c.notRemoved.empty()) {
      ASSERT_EQ(rows.size(), c.plainRows.size());
      // A null row asks for the top level.
      ASSERT_EQ(representation.numberOfChildren(nullptr), static_cast<int>(c.plainRows.size()));
      for (size_t at = 0; at < rows.size(); ++at) {
        EXPECT_FALSE(rows[at].isGroup());
        EXPECT_EQ(rows[at].item, items[static_cast<size_t>(c.plainRows[at])]);
        EXPECT_EQ(representation.numberOfChildren(&rows[at]), 0);
      }
      continue;
    }
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(rows[0].isGroup() && rows[1].isGroup());
    EXPECT_EQ(rows[0].group->name(), titlesOf(c.action).first);
    EXPECT_EQ(rows[1].group->name(), titlesOf(c.action).second);
    // Indexed like the rows: 0 for the items not done, 1 for those done.
    const std::vector<int>* expected[] = {&c.notRemoved, &c.removed};
    for (size_t section = 0; section < 2; ++section) {
      const auto& row = rows[section];
      EXPECT_TRUE(row.group->isExpanded());
      ASSERT_EQ(representation.numberOfChildren(&row), static_cast<int>(expected[section]->size()));
      for (size_t at = 0; at < expected[section]->size(); ++at) {
        // The child is a local copy, so asking for its children must work from what the row holds
        // and not from its address in the list.
        const auto child = representation.child(static_cast<int>(at), &row);
        EXPECT_FALSE(child.isGroup());
        EXPECT_EQ(child.item, items[static_cast<size_t>((*expected[section])[at])]);
        EXPECT_EQ(representation.numberOfChildren(&child), 0);
      }
    }
  }
}

TEST_F(OperationsListViewRepresentationTest, ListenerHearsEverySetAndEveryRebuild) {
  const auto items = makeItems(2);
  OperationsListViewRepresentation representation(items);
  auto log = std::make_shared<RepresentationCallLog>();
  representation.setListener(log);

  representation.setState(OperationsManagerState::review());  // unchanged
  representation.setAction(CollectionAction::remove);  // unchanged
  representation.setDestinationFolder(QByteArray("/nowhere"));  // tells nobody
  representation.update(OperationsManagerState::completed(2, 0, 0), items, QByteArray("/trash/files"));
  // One "state" each comes from setState and setAction, even though neither changed a value, none
  // from setDestinationFolder, and then "state" and "items" from update(), in that order.
  EXPECT_EQ(log->calls, (std::vector<std::string>{"state", "state", "state", "items"}));
  EXPECT_EQ(representation.destinationFolder(), QByteArray("/trash/files"));
  EXPECT_TRUE(representation.state().isCompleted());

  log->calls.clear();
  // An empty run still reports its items, and a missing folder replaces the one set before instead
  // of leaving it in place.
  representation.update(OperationsManagerState::completed(0, 0, 0), {}, std::nullopt);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"state", "items"}));
  EXPECT_EQ(representation.numberOfChildren(nullptr), 0);
  EXPECT_FALSE(representation.destinationFolder());
}

TEST_F(OperationsListViewRepresentationTest, ARebuildOpensCollapsedSectionsAgain) {
  const auto items = makeItems(2);
  items[0]->setResult(OperationResult::success(), std::nullopt);
  items[1]->setResult(resultOf(Outcome::failed), std::nullopt);
  OperationsListViewRepresentation representation(items);
  // The results were set before construction, so the constructor alone must already make the
  // sections.
  ASSERT_TRUE(representation.displayItems().at(0).isGroup());

  // Taken out of the row because update() replaces the rows, and the old group is needed for the
  // comparison at the end.
  const auto group = representation.displayItems()[0].group;
  auto counter = std::make_shared<GroupCallCounter>();
  group->setListener(counter);
  group->setExpanded(false);
  // Collapsing a collapsed section calls the listener again, hence two calls: it hears each set,
  // not each change.
  group->setExpanded(false);
  EXPECT_EQ(counter->calls, 2);

  representation.update(OperationsManagerState::completed(1, 0, 1), items, std::nullopt);
  EXPECT_TRUE(representation.displayItems()[0].group->isExpanded());
  // The rebuilt section is a new object, so a group kept from before an update is no longer the
  // one displayed.
  EXPECT_NE(representation.displayItems()[0].group, group);
}

}  // namespace
