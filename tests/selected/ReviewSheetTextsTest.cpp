/*
 * Pins the exact wording of the sheet's texts in two table-driven tests, one for fixed sentences
 * and one for sentences built from a count and, for moves and copies, a folder name. A row pairs
 * the text a call returned with the characters expected of it, so a changed capital, dot or tag
 * fails that row. A new text needs only a new row in the matching table.
 */
#include <gtest/gtest.h>

#include "selected/RemoveListViewControllerLocalizable.h"

namespace {

using SheetTexts = RemoveListViewControllerLocalizable;

// No table is compiled in for the sheet, so every text is its English one.
TEST(ReviewSheetTexts, PlainTextsAreTheirEnglishFallbacks) {
  // The calls run while the array is being filled, so all the texts exist before the first
  // comparison.
  const std::pair<QString, const char*> texts[] = {
      {SheetTexts::notRemovedItemsSectionTitle(), "Not removed items"},
      {SheetTexts::removedItemsSectionTitle(), "Removed items"},
      {SheetTexts::reviewAndComfirmRemovalSelectedItems(), "Review and confirm removal of selected items"},
      {SheetTexts::reviewAndComfirmMoveSelectedItems(), "Review and confirm move of selected items"},
      {SheetTexts::reviewAndComfirmCopySelectedItems(), "Review and confirm copy of selected items"},
      {SheetTexts::removingSelectedItemsLabel(), "Removing selected items..."},
      {SheetTexts::removalCompletedWithErrorsLabel(), "Removal process completed, some items not removed."},
      {SheetTexts::copyCompletedWithErrorsLabel(), "Copy process completed, some items not copied."},
      {SheetTexts::moveSuccessfullyCompletedLabel(), "Move successfully completed"},
      {SheetTexts::moveToFolderButtonTitle(), "Move to Folder..."},
      {SheetTexts::cancelButtonTitle(), "Cancel"},
      {SheetTexts::freeingUpFlashingLabel(), "Freeing up the purgeable space. Please wait..."},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all the wrong texts, not
  // just the first.
  for (const auto& [text, english] : texts) EXPECT_EQ(text, QString::fromUtf8(english));
}

// Counts are plain decimals, with the singular for one; the folder name goes
// in as given (escaping is the caller's), and the removal always names the
// Trash.
TEST(ReviewSheetTexts, CountTextsFillTheCountAndFolderInOrder) {
  // Zero takes the plural and only 1 the singular, while 12345 must come out without a thousands
  // separator. The folder "%d %@" looks like format placeholders: if the name were put in first
  // and the result formatted again, the count could land inside it. The full stop belongs inside
  // the bold tag.
  const std::pair<QString, const char*> texts[] = {
      {SheetTexts::successfulyRemovedItems(0), "You just successfully removed 0 items"},
      {SheetTexts::successfulyRemovedItems(1), "You just successfully removed 1 item"},
      {SheetTexts::successfulyCopiedItems(1), "You just successfully copied 1 item"},
      {SheetTexts::successfulyMovedItems(1), "You just successfully moved 1 item"},
      {SheetTexts::successfulyMovedItems(12345), "You just successfully moved 12345 items"},
      {SheetTexts::removedItemsCountInfoWithCount(1), "1 item removed to <b>Trash.</b>"},
      {SheetTexts::removedItemsCountInfoWithCount(3), "3 items removed to <b>Trash.</b>"},
      {SheetTexts::movedItemsCountInfoWithCount(1, QStringLiteral("Archive")), "1 item moved to <b>Archive.</b>"},
      {SheetTexts::movedItemsCountInfoWithCount(2, QStringLiteral("Archive")), "2 items moved to <b>Archive.</b>"},
      {SheetTexts::copiedItemsCountInfoWithCount(1, QStringLiteral("%d %@")), "1 item copied to <b>%d %@.</b>"},
      {SheetTexts::copiedItemsCountInfoWithCount(0, QStringLiteral("%d %@")), "0 items copied to <b>%d %@.</b>"},
  };
  // Rows carry no name, so a failure is recognised by the two strings it prints.
  for (const auto& [text, expected] : texts) EXPECT_EQ(text, QString::fromUtf8(expected));
}

}  // namespace
