/*
 * Holds the English texts shown for files and folders, and one accessor for each of them. An
 * accessor passes its key to StringsBundle with this class as the template argument, and the same
 * key stands first in one pair of the table. The link between the two is a plain string that the
 * compiler does not check, so a key has to be changed in both places together. The accessors keep
 * no state and look the text up again on each call.
 */
#include "lists/VolumeContentContainerLocalizable.h"

#include "runtime/StringsBundle.h"

// Pairs of key and English text, in a fixed order. The reference stays valid until the program
// ends, because the table is a local static, built on the first call and shared by later ones.
const std::vector<std::pair<QString, QString>>& VolumeContentContainerLocalizable::englishTexts() {
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("FolderRequiredForTheSystemInfoMessage"),
       QStringLiteral(
           "This folder is required for the system to operate. It is not recommended to remove system folders.")},
      {QStringLiteral("FileRequiredForTheSystemInfoMessage"),
       QStringLiteral(
           "This file is required for the system to operate. It is not recommended to remove system files.")},
      {QStringLiteral("FileLocatedInTheSelectedFolderInfoMessage"),
       QStringLiteral("This file is located in a folder that has already been added to the Selected list.")},
      {QStringLiteral("FolderIsHiddenInfoMessage"),
       QStringLiteral("The folder is hidden and it is not recommended to delete it.\nIf you want to delete hidden "
                      "items, enable the option\n<w>\"Allow removing hidden files and folders\"</w> in Preferences.")},
      {QStringLiteral("FileIsHiddenInfoMessage"),
       QStringLiteral("The file is hidden and it is not recommended to delete it.\nIf you want to delete hidden items, "
                      "enable the option\n<w>\"Allow removing hidden files and folders\"</w> in Preferences.")},
      {QStringLiteral("FolderIsLocatedInHiddenFolderInfoMessage"),
       QStringLiteral(
           "The folder is in hidden folder and it is not recommended to delete it.\nIf you want to delete items in "
           "hidden folder, enable the option \n<w>\"Allow removing hidden files and folders\"</w> in Preferences.")},
      {QStringLiteral("FileIsLocatedInHiddenFolderInfoMessage"),
       QStringLiteral(
           "The file is in hidden folder and it is not recommended to delete it.\nIf you want to delete items in "
           "hidden folder, enable the option \n<w>\"Allow removing hidden files and folders\"</w> in Preferences.")},
      {QStringLiteral("IsCloudStoredFileInfoMessage"),
       QStringLiteral("This file takes up no space on your disk. There is no need to remove it.")},
      {QStringLiteral("FolderNotReadInfoMessage"),
       QStringLiteral("This folder could not be read during the scan, so its size and content are unknown.")},
      {QStringLiteral("UnknownSizeText"), QStringLiteral("unknown")},
      {QStringLiteral("GoToBiggestButtonTitle"), QStringLiteral("Go to Preferences")},
      {QStringLiteral("SelectItemToReview"), QStringLiteral("Select an item to review")},
      {QStringLiteral("EmptyFolderLabel"), QStringLiteral("Empty folder")},
      {QStringLiteral("ScanningFolderLabel"), QStringLiteral("Scanning...")},
  };
  return texts;
}

// Folders and files have separate keys for the same situation, so the whole sentence can be worded
// for each instead of having a noun inserted.
QString VolumeContentContainerLocalizable::folderRequiredForTheSystemInfoMessage() {
  return StringsBundle::text<VolumeContentContainerLocalizable>("FolderRequiredForTheSystemInfoMessage");
}
QString VolumeContentContainerLocalizable::fileRequiredForTheSystemInfoMessage() {
  return StringsBundle::text<VolumeContentContainerLocalizable>("FileRequiredForTheSystemInfoMessage");
}
// Concerns a file whose folder is already in the Selected list; the table has no matching text for
// a folder.
QString VolumeContentContainerLocalizable::fileLocatedInTheSelectedFolderInfoMessage() {
  return StringsBundle::text<VolumeContentContainerLocalizable>("FileLocatedInTheSelectedFolderInfoMessage");
}
// The text contains line breaks and a <w> pair around the option's name, so whatever displays it
// has to deal with both. The same goes for the other three messages about hidden items.
QString VolumeContentContainerLocalizable::folderIsHiddenInfoMessage() {
  return StringsBundle::text<VolumeContentContainerLocalizable>("FolderIsHiddenInfoMessage");
}
QString VolumeContentContainerLocalizable::fileIsHiddenInfoMessage() {
  return StringsBundle::text<VolumeContentContainerLocalizable>("FileIsHiddenInfoMessage");
}
// For a folder that lies inside a hidden one, as distinct from a folder that is hidden itself.
QString VolumeContentContainerLocalizable::folderIsLocatedInHiddenFolderInfoMessage() {
  return StringsBundle::text<VolumeContentContainerLocalizable>("FolderIsLocatedInHiddenFolderInfoMessage");
}
QString VolumeContentContainerLocalizable::fileIsLocatedInHiddenFolderInfoMessage() {
  return StringsBundle::text<VolumeContentContainerLocalizable>("FileIsLocatedInHiddenFolderInfoMessage");
}
// Tells the user that size and content are unknown because reading failed, which is different from
// the text for an empty folder.
QString VolumeContentContainerLocalizable::folderNotReadInfoMessage() {
  return StringsBundle::text<VolumeContentContainerLocalizable>("FolderNotReadInfoMessage");
}
// A single lower-case word, unlike the full sentences of the messages.
QString VolumeContentContainerLocalizable::unknownSizeText() {
  return StringsBundle::text<VolumeContentContainerLocalizable>("UnknownSizeText");
}
QString VolumeContentContainerLocalizable::isCloudStoredFileInfoMessage() {
  return StringsBundle::text<VolumeContentContainerLocalizable>("IsCloudStoredFileInfoMessage");
}
// The key speaks of the biggest, but the English text is "Go to Preferences".
QString VolumeContentContainerLocalizable::goToBiggestButtonTitle() {
  return StringsBundle::text<VolumeContentContainerLocalizable>("GoToBiggestButtonTitle");
}
QString VolumeContentContainerLocalizable::selectItemToReview() {
  return StringsBundle::text<VolumeContentContainerLocalizable>("SelectItemToReview");
}
QString VolumeContentContainerLocalizable::emptyFolderLabel() {
  return StringsBundle::text<VolumeContentContainerLocalizable>("EmptyFolderLabel");
}
// The English text ends in three separate dots, not the single ellipsis character.
QString VolumeContentContainerLocalizable::scanningFolderLabel() {
  return StringsBundle::text<VolumeContentContainerLocalizable>("ScanningFolderLabel");
}
