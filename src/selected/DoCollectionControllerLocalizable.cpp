/*
 * Supplies the Selected list's user-visible texts from one table of key and English text pairs,
 * with one accessor for each key. An accessor passes its key to StringsBundle, with this class as
 * the template argument that ties the lookup to this table; those whose text has a "%@" go through
 * filledText and hand over the paths to put in. The keys are plain strings repeated in the table
 * and in the accessor, so the compiler cannot notice when the two drift apart. Change both
 * together, letter case included.
 */
#include "selected/DoCollectionControllerLocalizable.h"

#include "runtime/StringsBundle.h"

// Each pair holds the key first and the English text second. The order of the pairs follows the
// alerts, keeping a title, its explanation and its button near each other. A text with "%@" must
// keep as many of them as its accessor passes paths, and in the same order.
const std::vector<std::pair<QString, QString>>& DoCollectionControllerLocalizable::englishTexts() {
  // Keys exactly as the table has them, several with a lower-case first letter.
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("CannotAddTheItemToTheSelectedListItem"),
       QStringLiteral("Cannot add the item to the Selected list")},
      {QStringLiteral("CannotAddTheItemToTheSelectedListItemOkBtn"), QStringLiteral("OK")},
      {QStringLiteral("cannotAddTheItemToTheSelectedListItemI"),
       QStringLiteral("The item \"%@\" has already been added to the Selected list.")},
      {QStringLiteral("SelectButtonTitle"), QStringLiteral("Select")},
      {QStringLiteral("SelectFolderToCopyFiles"), QStringLiteral("Select folder to copy files")},
      {QStringLiteral("SelectFolderToMoveFiles"), QStringLiteral("Select folder to move files")},
      {QStringLiteral("cannotAddTheItemToTheSelectedListParentOkBtn"), QStringLiteral("OK")},
      {QStringLiteral("CannotAddTheItemToTheSelectedListParentM"),
       QStringLiteral("Cannot add the item to the Selected list")},
      {QStringLiteral("CannotAddTheItemToTheSelectedListParentI"),
       QStringLiteral("The parent folder \"%@\" of the \"%@\" item has already been added to the Selected list.")},
      {QStringLiteral("AvoidDuplicationInTheSelectedListOkBtn"), QStringLiteral("OK")},
      {QStringLiteral("AvoidDuplicationInTheSelectedListM"), QStringLiteral("Avoid duplication in the Selected list")},
      {QStringLiteral("AvoidDuplicationInTheSelectedListI"),
       QStringLiteral("The folder \"%@\" contains files already added to the Selected list. These files will be "
                      "cleaned from the Selected list to avoid duplication.")},
      {QStringLiteral("CannotRemoveTheSelectedFilesOkBtn"), QStringLiteral("OK")},
      {QStringLiteral("CannotRemoveTheSelectedFilesM"), QStringLiteral("Cannot remove the selected files")},
      {QStringLiteral("CannotRemoveTheSelectedFilesI"),
       QStringLiteral("File processing is not completed.\nWait until the process is completed and try again.")},
      {QStringLiteral("CannotMoveTheSelectedFilesOkBtn"), QStringLiteral("OK")},
      {QStringLiteral("CannotMoveTheSelectedFilesM"), QStringLiteral("Cannot move the selected files")},
      {QStringLiteral("CannotMoveTheSelectedFilesI"),
       QStringLiteral("File processing is not completed.\nWait until the process is completed and try again.")},
      {QStringLiteral("cannotCopyTheSelectedFilesOkBtn"), QStringLiteral("OK")},
      {QStringLiteral("CannotCopyTheSelectedFilesM"), QStringLiteral("Cannot copy the selected files")},
      {QStringLiteral("cannotCopyTheSelectedFilesI"),
       QStringLiteral("File processing is not completed.\nWait until the process is completed and try again.")},
      {QStringLiteral("CannotToTheChosenFolderChooseBtn"), QStringLiteral("Choose another folder")},
      {QStringLiteral("CannotToTheChosenFolderCancelBtn"), QStringLiteral("Cancel")},
      {QStringLiteral("CannotMoveToTheChosenFolder"), QStringLiteral("Cannot move to the chosen folder")},
      {QStringLiteral("CannotCopyToTheChosenFolder"), QStringLiteral("Cannot copy to the chosen folder")},
      {QStringLiteral("CannotToTheChosenFolderICopiedForPath"),
       QStringLiteral("The selected items could not be copied to the chosen folder because the folder \"%@\" is added "
                      "to the Selected list.\nChoose another folder to copy the selected items.")},
      {QStringLiteral("CannotToTheChosenFolderIMovedForPath"),
       QStringLiteral("The selected items could not be moved to the chosen folder because the folder \"%@\" is added "
                      "to the Selected list.\nChoose another folder to move the selected items.")},
      {QStringLiteral("CannotActionTheSelectedFilesOkBtn"), QStringLiteral("OK")},
      {QStringLiteral("CannotActionTheSelectedFilesMMove"), QStringLiteral("Cannot move the selected files")},
      {QStringLiteral("CannotActionTheSelectedFilesMRemove"), QStringLiteral("Cannot remove the selected files")},
      {QStringLiteral("cannotActionTheSelectedFilesMCopy"), QStringLiteral("Cannot copy the selected files")},
      {QStringLiteral("cannotActionTheSelectedFilesI"),
       QStringLiteral("The scanning is not completed.\nWait until the process is completed and try again.")},
      {QStringLiteral("DndAreaTitle"), QStringLiteral("Drop Files Here")},
  };
  // The table is a function-local static, built on the first call and kept until the program ends,
  // so callers may hold on to the reference.
  return texts;
}

// This key has no closing "M", unlike the accessor's name and unlike the keys of the other alert
// titles that end in it.
QString DoCollectionControllerLocalizable::cannotAddTheItemToTheSelectedListItemM() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotAddTheItemToTheSelectedListItem");
}
QString DoCollectionControllerLocalizable::cannotAddTheItemToTheSelectedListItemOkBtn() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotAddTheItemToTheSelectedListItemOkBtn");
}
// The key starts with a lower-case letter although the title's and the button's keys for the same
// alert start with a capital. Given "/a/b", the English text reads: The item "/a/b" has already
// been added to the Selected list.
QString DoCollectionControllerLocalizable::cannotAddTheItemToTheSelectedListItemIForItemPath(const QString& path) {
  return StringsBundle::filledText<DoCollectionControllerLocalizable>("cannotAddTheItemToTheSelectedListItemI", {path});
}
QString DoCollectionControllerLocalizable::selectButtonTitle() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("SelectButtonTitle");
}
// Copying and moving have separate keys for the folder panel, so a translation can word each as a
// whole sentence instead of inserting a verb.
QString DoCollectionControllerLocalizable::selectFolderToCopyFiles() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("SelectFolderToCopyFiles");
}
QString DoCollectionControllerLocalizable::selectFolderToMoveFiles() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("SelectFolderToMoveFiles");
}
// Here it is the button's key that starts in lower case, while the title and the explanation of
// the same alert use a capital.
QString DoCollectionControllerLocalizable::cannotAddTheItemToTheSelectedListParentOkBtn() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("cannotAddTheItemToTheSelectedListParentOkBtn");
}
QString DoCollectionControllerLocalizable::cannotAddTheItemToTheSelectedListParentM() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotAddTheItemToTheSelectedListParentM");
}
// The order of the two paths matters, because the text names the folder before the item. With "/a"
// and "/a/b" it reads: The parent folder "/a" of the "/a/b" item has already been added to the
// Selected list. Swapped arguments would still compile and would name the item as the parent.
QString DoCollectionControllerLocalizable::cannotAddTheItemToTheSelectedListParentIFor(const QString& folderPath,
                                                                                       const QString& itemPath) {
  return StringsBundle::filledText<DoCollectionControllerLocalizable>("CannotAddTheItemToTheSelectedListParentI",
                                                                      {folderPath, itemPath});
}
QString DoCollectionControllerLocalizable::avoidDuplicationInTheSelectedListOkBtn() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("AvoidDuplicationInTheSelectedListOkBtn");
}
QString DoCollectionControllerLocalizable::avoidDuplicationInTheSelectedListM() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("AvoidDuplicationInTheSelectedListM");
}
// The path is that of the folder being added, not of the entries inside it, which the text
// announces will be taken off the list.
QString DoCollectionControllerLocalizable::avoidDuplicationInTheSelectedListIForItemPath(const QString& path) {
  return StringsBundle::filledText<DoCollectionControllerLocalizable>("AvoidDuplicationInTheSelectedListI", {path});
}
QString DoCollectionControllerLocalizable::cannotRemoveTheSelectedFilesOkBtn() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotRemoveTheSelectedFilesOkBtn");
}
QString DoCollectionControllerLocalizable::cannotRemoveTheSelectedFilesM() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotRemoveTheSelectedFilesM");
}
// Moving and copying have the same English explanation under their own keys, so a change of
// wording has to be made in all three entries.
QString DoCollectionControllerLocalizable::cannotRemoveTheSelectedFilesI() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotRemoveTheSelectedFilesI");
}
QString DoCollectionControllerLocalizable::cannotMoveTheSelectedFilesOkBtn() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotMoveTheSelectedFilesOkBtn");
}
QString DoCollectionControllerLocalizable::cannotMoveTheSelectedFilesM() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotMoveTheSelectedFilesM");
}
QString DoCollectionControllerLocalizable::cannotMoveTheSelectedFilesI() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotMoveTheSelectedFilesI");
}
// Within the copy alert the button and the explanation have lower-case keys and the title a
// capital one; the matching remove and move alerts use capitals throughout.
QString DoCollectionControllerLocalizable::cannotCopyTheSelectedFilesOkBtn() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("cannotCopyTheSelectedFilesOkBtn");
}
QString DoCollectionControllerLocalizable::cannotCopyTheSelectedFilesM() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotCopyTheSelectedFilesM");
}
QString DoCollectionControllerLocalizable::cannotCopyTheSelectedFilesI() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("cannotCopyTheSelectedFilesI");
}
// The two buttons serve both the move and the copy form of the alert, so their texts mention
// neither action; the title and the explanation are what differ.
QString DoCollectionControllerLocalizable::cannotToTheChosenFolderChooseBtn() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotToTheChosenFolderChooseBtn");
}
QString DoCollectionControllerLocalizable::cannotToTheChosenFolderCancelBtn() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotToTheChosenFolderCancelBtn");
}
// Belongs with the explanation from cannotToTheChosenFolderIMovedForPath; the copy title below
// belongs with the ICopied one.
QString DoCollectionControllerLocalizable::cannotMoveToTheChosenFolder() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotMoveToTheChosenFolder");
}
QString DoCollectionControllerLocalizable::cannotCopyToTheChosenFolder() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotCopyToTheChosenFolder");
}
// The path names the folder that the text says is in the Selected list, which is the reason given
// for refusing the destination.
QString DoCollectionControllerLocalizable::cannotToTheChosenFolderICopiedForPath(const QString& path) {
  return StringsBundle::filledText<DoCollectionControllerLocalizable>("CannotToTheChosenFolderICopiedForPath", {path});
}
QString DoCollectionControllerLocalizable::cannotToTheChosenFolderIMovedForPath(const QString& path) {
  return StringsBundle::filledText<DoCollectionControllerLocalizable>("CannotToTheChosenFolderIMovedForPath", {path});
}
QString DoCollectionControllerLocalizable::cannotActionTheSelectedFilesOkBtn() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotActionTheSelectedFilesOkBtn");
}
// The English wording equals that of cannotMoveTheSelectedFilesM, but the key is separate: this
// title goes with the explanation about an unfinished scan, the other with the one about
// unfinished file processing.
QString DoCollectionControllerLocalizable::cannotActionTheSelectedFilesMMove() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotActionTheSelectedFilesMMove");
}
QString DoCollectionControllerLocalizable::cannotActionTheSelectedFilesMRemove() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("CannotActionTheSelectedFilesMRemove");
}
// The lower-case key differs from those of the move and remove titles beside it.
QString DoCollectionControllerLocalizable::cannotActionTheSelectedFilesMCopy() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("cannotActionTheSelectedFilesMCopy");
}
// One explanation serves the move, remove and copy titles above, so it speaks of the scan and
// names no action.
QString DoCollectionControllerLocalizable::cannotActionTheSelectedFilesI() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("cannotActionTheSelectedFilesI");
}
// A caption for the drop area, not part of an alert or of the folder panel.
QString DoCollectionControllerLocalizable::dndAreaTitle() {
  return StringsBundle::text<DoCollectionControllerLocalizable>("DndAreaTitle");
}
