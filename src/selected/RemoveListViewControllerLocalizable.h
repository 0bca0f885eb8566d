#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The texts of the review sheet, of its list sections, of its result
// animation and of the running-operation label (string table
// "RemoveListViewControllerLocalizable"), each with its English fallback.
// Looked up anew on every call. Counts are written as decimal integers,
// a count of one with the text's singular form (its key with "#one");
// the summary texts are markup ("<b>...</b>"), and the folder name they take
// is put in as given, so a caller escapes it first.
class RemoveListViewControllerLocalizable {
 public:
  static constexpr const char* kTable = "RemoveListViewControllerLocalizable";

  static QString notRemovedItemsSectionTitle();
  static QString removedItemsSectionTitle();
  static QString notMovedItemsSectionTitle();
  static QString movedItemsSectionTitle();
  static QString notCopiedItemsSectionTitle();
  static QString copiedItemsSectionTitle();
  static QString reviewAndComfirmRemovalSelectedItems();
  static QString reviewAndComfirmMoveSelectedItems();
  static QString reviewAndComfirmCopySelectedItems();
  static QString removingSelectedItemsLabel();
  static QString movingSelectedItemsLabel();
  static QString copyingSelectedItemsLabel();
  static QString removalSuccessfullyCompletedLabel();
  static QString copySuccessfullyCompletedLabel();
  static QString moveSuccessfullyCompletedLabel();
  static QString removalCompletedWithErrorsLabel();
  static QString copyCompletedWithErrorsLabel();
  static QString moveCompletedWithErrorsLabel();
  // A run that did some items and found the others no longer at their place.
  static QString removalCompletedSomeGoneLabel();
  static QString moveCompletedSomeGoneLabel();
  static QString copyCompletedSomeGoneLabel();
  // A run that did every item, some of them with a warning.
  static QString removalCompletedWithWarningsLabel();
  static QString moveCompletedWithWarningsLabel();
  static QString copyCompletedWithWarningsLabel();
  // A run that did no item: all failed, or it stopped before its first.
  static QString removalCompletedNoneDoneLabel();
  static QString moveCompletedNoneDoneLabel();
  static QString copyCompletedNoneDoneLabel();
  // A run whose every item was already gone: nothing was done.
  static QString removalNothingAtItsPlaceLabel();
  static QString moveNothingAtItsPlaceLabel();
  static QString copyNothingAtItsPlaceLabel();
  static QString showDetailsButtonTitle();
  static QString congratulationsLabel();
  static QString successfulyRemovedItems(int count);
  static QString successfulyCopiedItems(int count);
  static QString successfulyMovedItems(int count);
  static QString removeButtonTitle();
  static QString moveToFolderButtonTitle();
  static QString copyToFolderButtonTitle();
  static QString retryButtonTitle();
  static QString closeButtonTitle();
  static QString cancelButtonTitle();
  static QString removedItemsCountInfoWithCount(int count);
  static QString movedItemsCountInfoWithCount(int count, const QString& destinationFolderName);
  static QString copiedItemsCountInfoWithCount(int count, const QString& destinationFolderName);
  static QString movingFlashingLabel();
  static QString removingFlashingLabel();
  static QString copyingFlashingLabel();
  static QString freeingUpFlashingLabel();

  // Every key of the table with its English text.
  static const std::vector<std::pair<QString, QString>>& englishTexts();

 private:
  static QString countedText(const char* key, int count, const QStringList& more);
};
