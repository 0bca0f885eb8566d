/*
 * Gives the review sheet its wording: one table of English texts and a set of small functions that
 * each look up a text by its key. The plain ones pass a fixed key to StringsBundle::text; those
 * that count items go through countedText, which picks the singular or the general key and fills
 * the placeholders. Each lookup names this class as template argument, so only the key sets one
 * function apart from the next. The constant table is the only data they share. A key is a bare
 * string written both in the table and in a function, and nothing ties the two at compile time.
 */
#include "selected/RemoveListViewControllerLocalizable.h"

#include "runtime/StringsBundle.h"

// A text that counts items, in its form for one ("#one") when there is one;
// the count fills its first placeholder and `more` the others.
QString RemoveListViewControllerLocalizable::countedText(const char* key, int count, const QStringList& more) {
  // Exactly 1 takes the singular key; 0 and everything above 1 take the plain one. With
  // "MovedItemsCountInfo", a count of 1 looks up "MovedItemsCountInfo#one" and a count of 0 looks
  // up "MovedItemsCountInfo". The suffix is added without a check, so a new counted text needs
  // both entries in the table, as the six present ones have.
  const QByteArray chosen = count == 1 ? QByteArray(key) + "#one" : QByteArray(key);
  // The order of the list is the order of the placeholders: the count first, then the values of
  // `more`. The count travels as a string of plain digits, without a thousands separator, even
  // where the text says %d. `chosen` is a named variable so that the bytes behind constData stay
  // alive during the lookup.
  return StringsBundle::filledText<RemoveListViewControllerLocalizable>(chosen.constData(), QStringList{QString::number(count)} + more);
}

// The keys must match the strings in the functions below letter for letter, odd spellings
// included, so a renamed key changes in both places. The container is a vector of pairs, which
// keeps the order written here and would accept the same key twice without complaint. In the
// texts, %d stands for the count and %@ for a folder name; an entry with a singular form repeats
// the same placeholders in the same order, because both forms are filled from one list.
const std::vector<std::pair<QString, QString>>& RemoveListViewControllerLocalizable::englishTexts() {
  // Built once, on the first call, and shared by later ones; the language makes this
  // initialisation safe against two threads arriving together. The vector is const, so the texts
  // cannot change while the program runs.
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("NotRemovedItemsSectionTitle"), QStringLiteral("Not removed items")},
      {QStringLiteral("RemovedItemsSectionTitle"), QStringLiteral("Removed items")},
      {QStringLiteral("NotMovedItemsSectionTitle"), QStringLiteral("Not moved items")},
      {QStringLiteral("MovedItemsSectionTitle"), QStringLiteral("Moved items")},
      {QStringLiteral("NotCopiedItemsSectionTitle"), QStringLiteral("Not copied items")},
      {QStringLiteral("CopiedItemsSectionTitle"), QStringLiteral("Copied items")},
      {QStringLiteral("ReviewAndComfirmRemovalSelectedItems"), QStringLiteral("Review and confirm removal of selected items")},
      {QStringLiteral("ReviewAndComfirmMoveSelectedItems"), QStringLiteral("Review and confirm move of selected items")},
      {QStringLiteral("ReviewAndComfirmCopySelectedItems"), QStringLiteral("Review and confirm copy of selected items")},
      {QStringLiteral("RemovingSelectedItemsLabel"), QStringLiteral("Removing selected items...")},
      {QStringLiteral("MovingSelectedItemsLabel"), QStringLiteral("Moving selected items...")},
      {QStringLiteral("CopyingSelectedItemsLabel"), QStringLiteral("Copying selected items...")},
      {QStringLiteral("RemovalSuccessfullyCompletedLabel"), QStringLiteral("Removal successfully completed")},
      {QStringLiteral("CopySuccessfullyCompletedLabel"), QStringLiteral("Copy successfully completed")},
      {QStringLiteral("MoveSuccessfullyCompletedLabel"), QStringLiteral("Move successfully completed")},
      {QStringLiteral("RemovalCompletedWithErrorsLabel"), QStringLiteral("Removal process completed, some items not removed.")},
      {QStringLiteral("CopyCompletedWithErrorsLabel"), QStringLiteral("Copy process completed, some items not copied.")},
      {QStringLiteral("MoveCompletedWithErrorsLabel"), QStringLiteral("Move process completed, some items not moved.")},
      {QStringLiteral("RemovalCompletedSomeGoneLabel"), QStringLiteral("Removal process completed, some items were no longer at their place.")},
      {QStringLiteral("MoveCompletedSomeGoneLabel"), QStringLiteral("Move process completed, some items were no longer at their place.")},
      {QStringLiteral("CopyCompletedSomeGoneLabel"), QStringLiteral("Copy process completed, some items were no longer at their place.")},
      {QStringLiteral("RemovalCompletedWithWarningsLabel"), QStringLiteral("Removal process completed, some items with warnings.")},
      {QStringLiteral("MoveCompletedWithWarningsLabel"), QStringLiteral("Move process completed, some items with warnings.")},
      {QStringLiteral("CopyCompletedWithWarningsLabel"), QStringLiteral("Copy process completed, some items with warnings.")},
      {QStringLiteral("RemovalCompletedNoneDoneLabel"), QStringLiteral("Removal process completed, no items removed.")},
      {QStringLiteral("MoveCompletedNoneDoneLabel"), QStringLiteral("Move process completed, no items moved.")},
      {QStringLiteral("CopyCompletedNoneDoneLabel"), QStringLiteral("Copy process completed, no items copied.")},
      {QStringLiteral("RemovalNothingAtItsPlaceLabel"), QStringLiteral("No item was at its place any more: nothing was removed.")},
      {QStringLiteral("MoveNothingAtItsPlaceLabel"), QStringLiteral("No item was at its place any more: nothing was moved.")},
      {QStringLiteral("CopyNothingAtItsPlaceLabel"), QStringLiteral("No item was at its place any more: nothing was copied.")},
      {QStringLiteral("ShowDetailsButtonTitle"), QStringLiteral("Show details")},
      {QStringLiteral("CongratulationsLabel"), QStringLiteral("Congratulations!")},
      {QStringLiteral("Animation_SuccessfulyRemovedItemsCount#one"), QStringLiteral("You just successfully removed %d item")},
      {QStringLiteral("Animation_SuccessfulyRemovedItemsCount"), QStringLiteral("You just successfully removed %d items")},
      {QStringLiteral("Animation_SuccessfulyCopiedItemsCount#one"), QStringLiteral("You just successfully copied %d item")},
      {QStringLiteral("Animation_SuccessfulyCopiedItemsCount"), QStringLiteral("You just successfully copied %d items")},
      {QStringLiteral("Animation_SuccessfulyMovedItemsCount#one"), QStringLiteral("You just successfully moved %d item")},
      {QStringLiteral("Animation_SuccessfulyMovedItemsCount"), QStringLiteral("You just successfully moved %d items")},
      {QStringLiteral("RemoveButtonTitle"), QStringLiteral("Remove")},
      {QStringLiteral("MoveToFolderButtonTitle"), QStringLiteral("Move to Folder...")},
      {QStringLiteral("CopyToFolderButtonTitle"), QStringLiteral("Copy to Folder...")},
      {QStringLiteral("RetryButtonTitle"), QStringLiteral("Retry")},
      {QStringLiteral("CloseButtonTitle"), QStringLiteral("Close")},
      {QStringLiteral("CancelButtonTitle"), QStringLiteral("Cancel")},
      {QStringLiteral("RemovedItemsCountInfo#one"), QStringLiteral("%d item removed to <b>Trash.</b>")},
      {QStringLiteral("RemovedItemsCountInfo"), QStringLiteral("%d items removed to <b>Trash.</b>")},
      {QStringLiteral("MovedItemsCountInfo#one"), QStringLiteral("%d item moved to <b>%@.</b>")},
      {QStringLiteral("MovedItemsCountInfo"), QStringLiteral("%d items moved to <b>%@.</b>")},
      {QStringLiteral("CopiedItemsCountInfo#one"), QStringLiteral("%d item copied to <b>%@.</b>")},
      {QStringLiteral("CopiedItemsCountInfo"), QStringLiteral("%d items copied to <b>%@.</b>")},
      {QStringLiteral("MovingFlashingLabel"), QStringLiteral("Moving. Please wait...")},
      {QStringLiteral("RemovingFlashingLabel"), QStringLiteral("Removing. Please wait...")},
      {QStringLiteral("CopyingFlashingLabel"), QStringLiteral("Copying. Please wait...")},
      {QStringLiteral("FreeingUpFlashingLabel"), QStringLiteral("Freeing up the purgeable space. Please wait...")},
  };
  // The reference stays valid after the return because the table is static; a caller need not copy
  // it.
  return texts;
}

// The section titles come in pairs, the items left undone first and then those done, for removal,
// move and copy. A wrong key would still compile and would simply show another section's title.
QString RemoveListViewControllerLocalizable::notRemovedItemsSectionTitle() { return StringsBundle::text<RemoveListViewControllerLocalizable>("NotRemovedItemsSectionTitle"); }
QString RemoveListViewControllerLocalizable::removedItemsSectionTitle() { return StringsBundle::text<RemoveListViewControllerLocalizable>("RemovedItemsSectionTitle"); }
QString RemoveListViewControllerLocalizable::notMovedItemsSectionTitle() { return StringsBundle::text<RemoveListViewControllerLocalizable>("NotMovedItemsSectionTitle"); }
QString RemoveListViewControllerLocalizable::movedItemsSectionTitle() { return StringsBundle::text<RemoveListViewControllerLocalizable>("MovedItemsSectionTitle"); }
QString RemoveListViewControllerLocalizable::notCopiedItemsSectionTitle() { return StringsBundle::text<RemoveListViewControllerLocalizable>("NotCopiedItemsSectionTitle"); }
QString RemoveListViewControllerLocalizable::copiedItemsSectionTitle() { return StringsBundle::text<RemoveListViewControllerLocalizable>("CopiedItemsSectionTitle"); }
// The key is spelled "Comfirm" in the table too. Correcting it on one side alone would leave this
// lookup with a key that has no entry in englishTexts.
QString RemoveListViewControllerLocalizable::reviewAndComfirmRemovalSelectedItems() { return StringsBundle::text<RemoveListViewControllerLocalizable>("ReviewAndComfirmRemovalSelectedItems"); }
QString RemoveListViewControllerLocalizable::reviewAndComfirmMoveSelectedItems() { return StringsBundle::text<RemoveListViewControllerLocalizable>("ReviewAndComfirmMoveSelectedItems"); }
QString RemoveListViewControllerLocalizable::reviewAndComfirmCopySelectedItems() { return StringsBundle::text<RemoveListViewControllerLocalizable>("ReviewAndComfirmCopySelectedItems"); }
// The three dots belong to the English text, so a caller adds none of its own.
QString RemoveListViewControllerLocalizable::removingSelectedItemsLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("RemovingSelectedItemsLabel"); }
QString RemoveListViewControllerLocalizable::movingSelectedItemsLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("MovingSelectedItemsLabel"); }
QString RemoveListViewControllerLocalizable::copyingSelectedItemsLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("CopyingSelectedItemsLabel"); }
// Here and in the group for errors the order is removal, copy, move; the result groups after them
// run removal, move, copy. Mind this when copying lines for another action, as the names look much
// alike.
QString RemoveListViewControllerLocalizable::removalSuccessfullyCompletedLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("RemovalSuccessfullyCompletedLabel"); }
QString RemoveListViewControllerLocalizable::copySuccessfullyCompletedLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("CopySuccessfullyCompletedLabel"); }
QString RemoveListViewControllerLocalizable::moveSuccessfullyCompletedLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("MoveSuccessfullyCompletedLabel"); }
// The wording says that some items were not done, so it suits a run that had successes as well as
// failures. A run in which nothing succeeded has its own texts further down.
QString RemoveListViewControllerLocalizable::removalCompletedWithErrorsLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("RemovalCompletedWithErrorsLabel"); }
QString RemoveListViewControllerLocalizable::copyCompletedWithErrorsLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("CopyCompletedWithErrorsLabel"); }
QString RemoveListViewControllerLocalizable::moveCompletedWithErrorsLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("MoveCompletedWithErrorsLabel"); }
// An item that had gone is worded apart from one that failed. Nine items moved and one missing,
// for example, fit "Move process completed, some items were no longer at their place."
QString RemoveListViewControllerLocalizable::removalCompletedSomeGoneLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("RemovalCompletedSomeGoneLabel"); }
QString RemoveListViewControllerLocalizable::moveCompletedSomeGoneLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("MoveCompletedSomeGoneLabel"); }
QString RemoveListViewControllerLocalizable::copyCompletedSomeGoneLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("CopyCompletedSomeGoneLabel"); }
// An item with a warning was still done, so these texts do not say that anything was left out.
QString RemoveListViewControllerLocalizable::removalCompletedWithWarningsLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("RemovalCompletedWithWarningsLabel"); }
QString RemoveListViewControllerLocalizable::moveCompletedWithWarningsLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("MoveCompletedWithWarningsLabel"); }
QString RemoveListViewControllerLocalizable::copyCompletedWithWarningsLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("CopyCompletedWithWarningsLabel"); }
// No cause is named, because the sentence has to be true both when every item failed and when the
// run stopped before its first one.
QString RemoveListViewControllerLocalizable::removalCompletedNoneDoneLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("RemovalCompletedNoneDoneLabel"); }
QString RemoveListViewControllerLocalizable::moveCompletedNoneDoneLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("MoveCompletedNoneDoneLabel"); }
QString RemoveListViewControllerLocalizable::copyCompletedNoneDoneLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("CopyCompletedNoneDoneLabel"); }
// Unlike the texts just above, these do give the reason. They are true only if every item was
// missing; a single failure among them calls for another text.
QString RemoveListViewControllerLocalizable::removalNothingAtItsPlaceLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("RemovalNothingAtItsPlaceLabel"); }
QString RemoveListViewControllerLocalizable::moveNothingAtItsPlaceLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("MoveNothingAtItsPlaceLabel"); }
QString RemoveListViewControllerLocalizable::copyNothingAtItsPlaceLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("CopyNothingAtItsPlaceLabel"); }
QString RemoveListViewControllerLocalizable::showDetailsButtonTitle() { return StringsBundle::text<RemoveListViewControllerLocalizable>("ShowDetailsButtonTitle"); }
QString RemoveListViewControllerLocalizable::congratulationsLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("CongratulationsLabel"); }
// In English, 1 gives "You just successfully removed 1 item" and 12 gives "You just successfully
// removed 12 items". The list of further values is empty because the text has a single
// placeholder. The count is an int here while the sheet's own functions count in int64_t, so it
// has to fit an int when it arrives.
QString RemoveListViewControllerLocalizable::successfulyRemovedItems(int count) {
  return countedText("Animation_SuccessfulyRemovedItemsCount", count, {});
}
// "Successfuly" is the spelling of the key in the table as well. Since the singular suffix is
// added to this string, a new name means changing two entries there.
QString RemoveListViewControllerLocalizable::successfulyCopiedItems(int count) {
  return countedText("Animation_SuccessfulyCopiedItemsCount", count, {});
}
// Zero is not treated apart and reads "You just successfully moved 0 items", so a caller with
// nothing to praise should not ask for this text.
QString RemoveListViewControllerLocalizable::successfulyMovedItems(int count) {
  return countedText("Animation_SuccessfulyMovedItemsCount", count, {});
}
// Not to be confused with the sheet's own removeButtonTitle, which takes a state and an action;
// this one returns just the word for a removal.
QString RemoveListViewControllerLocalizable::removeButtonTitle() { return StringsBundle::text<RemoveListViewControllerLocalizable>("RemoveButtonTitle"); }
QString RemoveListViewControllerLocalizable::moveToFolderButtonTitle() { return StringsBundle::text<RemoveListViewControllerLocalizable>("MoveToFolderButtonTitle"); }
QString RemoveListViewControllerLocalizable::copyToFolderButtonTitle() { return StringsBundle::text<RemoveListViewControllerLocalizable>("CopyToFolderButtonTitle"); }
// Retry, Close and Cancel are worded the same for every action, so each has one text where the
// titles above have one per action.
QString RemoveListViewControllerLocalizable::retryButtonTitle() { return StringsBundle::text<RemoveListViewControllerLocalizable>("RetryButtonTitle"); }
QString RemoveListViewControllerLocalizable::closeButtonTitle() { return StringsBundle::text<RemoveListViewControllerLocalizable>("CloseButtonTitle"); }
QString RemoveListViewControllerLocalizable::cancelButtonTitle() { return StringsBundle::text<RemoveListViewControllerLocalizable>("CancelButtonTitle"); }
// Takes no folder name because the text itself names the Trash. The name and the full stop after
// it are both inside the bold part, so a caller adds no punctuation.
QString RemoveListViewControllerLocalizable::removedItemsCountInfoWithCount(int count) {
  return countedText("RemovedItemsCountInfo", count, {});
}
// The folder name is the second value, after the count: 3 and "Photos" give "3 items moved to
// Photos." with the name in bold. An ampersand in the name must arrive already written as its
// entity, since neither this function nor countedText changes it.
QString RemoveListViewControllerLocalizable::movedItemsCountInfoWithCount(int count, const QString& destinationFolderName) {
  return countedText("MovedItemsCountInfo", count, {destinationFolderName});
}
// The name is not checked here. An empty one would leave only the full stop in bold, so the caller
// passes a name fit to be shown.
QString RemoveListViewControllerLocalizable::copiedItemsCountInfoWithCount(int count, const QString& destinationFolderName) {
  return countedText("CopiedItemsCountInfo", count, {destinationFolderName});
}
// These ask the user to wait and do not mention a selection, unlike the texts for items in
// progress above. What is returned is ordinary text; any flashing is up to whoever shows it.
QString RemoveListViewControllerLocalizable::movingFlashingLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("MovingFlashingLabel"); }
QString RemoveListViewControllerLocalizable::removingFlashingLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("RemovingFlashingLabel"); }
QString RemoveListViewControllerLocalizable::copyingFlashingLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("CopyingFlashingLabel"); }
// The only text here about purgeable space. The table has no section title, result or button for
// it, so a caller that needs those must add them.
QString RemoveListViewControllerLocalizable::freeingUpFlashingLabel() { return StringsBundle::text<RemoveListViewControllerLocalizable>("FreeingUpFlashingLabel"); }
