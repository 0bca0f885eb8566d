/*
 * Checks how the diagram's controller is tied to the cleaner of purgeable space. One test follows
 * the links between them: the cleaner's alerts use the window that holds the diagram's view, and
 * the diagram supplies the purgeable entry. The other sends changes of the file operation's state
 * and looks at whether a measurement begins.
 */
#include <gtest/gtest.h>

#include "DiagramFixtures.h"
#include "EventLoop.h"
#include "diagram/PSCleanerAlertsManager.h"
#include "scan/ItemTree.h"
#include "scan/PurgeableSpaceCleaner.h"
#include "scan/SpecialSystemItem.h"
#include "scan/VolumeSystemItem.h"

namespace {

// A scanned volume with a purgeable entry, shown by the diagram.
struct ShownVolumeFixture : DiagramFixture {
  // The tree member is declared further down but is ready here, since members are initialised
  // before the constructor's body runs. The sizes are totalled only after both entries are in
  // place, and before the volume is shown.
  ShownVolumeFixture() {
    volume = VolumeSystemItem::initWithPath(tree->mainArena(), "/vol", 1000000, 500000);
    tree->setRoot(volume);
    FileSystemItem::initWithPathSize(tree->mainArena(), "f", volume, 1000, 0, false, false);
    entry = SpecialSystemItem::initWithType(tree->mainArena(), SpecialSystemItemType::purgeable, volume,
                                            QStringLiteral("Purgeable Disk Space"), 300);
    volume->setPurgeableSpaceItem(entry);
    volume->calctotalsizeex();
    show(volume);
  }
  bool measures() const { return controller->purgeableSC()->curGetOperation() != nullptr; }

  std::shared_ptr<ItemTree> tree = ItemTree::create();
  VolumeSystemItem* volume = nullptr;
  SpecialSystemItem* entry = nullptr;
};

TEST(PurgeableWiring, TheCleanerAnswersToTheDiagramAndShowsItsAlertsOnTheDiagramsWindow) {
  ShownVolumeFixture diagram;
  QWidget window;
  RadialView view(&window);
  diagram.attach(view);
  // The view is attached to its window first, so that the cleaner set up here can find that
  // window.
  diagram.controller->awakeFromNib();
  const auto& cleaner = diagram.controller->purgeableSC();
  ASSERT_TRUE(cleaner);
  const auto* alerts = dynamic_cast<const PSCleanerAlertsManager*>(cleaner->window().get());
  ASSERT_TRUE(alerts);
  EXPECT_EQ(alerts->window(), &window);
  EXPECT_EQ(diagram.controller->purgeableSpaceCleanerRequestItemForSelectedVolume(), diagram.entry);
}

TEST(PurgeableWiring, TheEndOfAFileOperationMeasuresTheShownVolumeAgain) {
  const struct {
    std::vector<int> states;
    bool measures;
  } cases[] = {{{2, 0}, true}, {{1, 0}, true}, {{3, 0}, true}, {{4, 0}, false}, {{0, 0}, false}, {{0, 2}, false}};
  // Only a return to 0 from 1, 2 or 3 measures again. Coming from 4, staying at 0 or leaving 0
  // does not.
  for (const auto& c : cases) {
    ShownVolumeFixture diagram;
    for (int state : c.states) diagram.controller->doCollectionDidChangeOperationStateTo(state);
    EXPECT_EQ(diagram.measures(), c.measures) << c.states[0] << " -> " << c.states[1];
    // Lets a running measurement end before the fixture it belongs to is destroyed.
    processEventsUntil([&] { return !diagram.measures(); });
  }
}

}  // namespace
