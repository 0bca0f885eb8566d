/*
 * Supplies the alert texts by key through StringsBundle, passing this class as the template
 * argument so that a key is looked up among this class's own texts. Fixed texts go through text(),
 * those with a value to insert through filledText(). Keys are plain strings on both sides, so the
 * compiler won't notice when an accessor's key and its entry in englishTexts() drift apart.
 */
#include "accessview/GrantAccessAlertManagerLocalizable.h"

#include "runtime/StringsBundle.h"

// Pairs of key and English wording, built on the first call and shared afterwards. Keys begin with
// a capital "Gaam" where the accessors begin with a small one, and they drop the "ForName",
// "ForPath" and "ForCount" endings. An entry read through filledText() has one placeholder,
// matching the one value its accessor passes.
const std::vector<std::pair<QString, QString>>& GrantAccessAlertManagerLocalizable::englishTexts() {
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("GaamshowRescanAdviceAfterGrantingAccessRescanBtn"), QStringLiteral("Rescan")},
      {QStringLiteral("GaamshowRescanAdviceAfterGrantingAccessLaterBtn"), QStringLiteral("Later")},
      {QStringLiteral("GaamshowRescanAdviceAfterGrantingAccessM"), QStringLiteral("The folder was not scanned")},
      {QStringLiteral("GaamshowRescanAdviceAfterGrantingAccessI"), QStringLiteral("Perform rescan to refresh data.")},
      {QStringLiteral("GaamShowGrantAccessRequiredToScanGrantAccessBtn"), QStringLiteral("Grant Access")},
      {QStringLiteral("GaamShowGrantAccessRequiredToScanMVolume"), QStringLiteral("Cannot scan the volume")},
      {QStringLiteral("GaamShowGrantAccessRequiredToScanIVolume"),
       QStringLiteral("Grant Access to scan the \"%@\" volume.\nPerform rescan to refresh data.")},
      {QStringLiteral("GaamShowGrantAccessRequiredToScanMFolder"), QStringLiteral("Cannot scan the folder")},
      {QStringLiteral("GaamShowGrantAccessRequiredToScanIFolder"),
       QStringLiteral("Grant Access to scan the \"%@\" folder.\nPerform rescan to refresh data.")},
      {QStringLiteral("GaamShowGrantAccessMOneFolder"), QStringLiteral("Folder was not scanned due to lack of access")},
      {QStringLiteral("GaamShowGrantAccessIOneFolder"),
       QStringLiteral("Grant Full Disk Access to calculate size for the detected inaccessible folder:\n%@\nPerform "
                      "rescan to refresh data.")},
      {QStringLiteral("GaamShowGrantAccessManyFoldersM"),
       QStringLiteral("Some folders were not scanned due to lack of access")},
      {QStringLiteral("GaamShowGrantAccessIManyFolder"),
       QStringLiteral("Grant Full Disk Access to calculate size for the detected inaccessible folders:\n%@\nPerform "
                      "rescan to refresh data.")},
      {QStringLiteral("GaamShowGrantAccessMoreFolders"), QStringLiteral("\u2026 and %d more")},
  };
  return texts;
}

// Title of the first button on the rescan sheet, the one reported to the caller as true.
QString GrantAccessAlertManagerLocalizable::gaamshowRescanAdviceAfterGrantingAccessRescanBtn() {
  return StringsBundle::text<GrantAccessAlertManagerLocalizable>("GaamshowRescanAdviceAfterGrantingAccessRescanBtn");
}
// Second button of all three sheets, not only of the rescan advice, so a new wording here shows on
// each of them.
QString GrantAccessAlertManagerLocalizable::gaamshowRescanAdviceAfterGrantingAccessLaterBtn() {
  return StringsBundle::text<GrantAccessAlertManagerLocalizable>("GaamshowRescanAdviceAfterGrantingAccessLaterBtn");
}
// Has no placeholder: the rescan sheet is given no path and so names no folder.
QString GrantAccessAlertManagerLocalizable::gaamshowRescanAdviceAfterGrantingAccessM() {
  return StringsBundle::text<GrantAccessAlertManagerLocalizable>("GaamshowRescanAdviceAfterGrantingAccessM");
}
QString GrantAccessAlertManagerLocalizable::gaamshowRescanAdviceAfterGrantingAccessI() {
  return StringsBundle::text<GrantAccessAlertManagerLocalizable>("GaamshowRescanAdviceAfterGrantingAccessI");
}
// Serves both the sheet for an unreadable start folder or volume and the one listing folders left
// out.
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessRequiredToScanGrantAccessBtn() {
  return StringsBundle::text<GrantAccessAlertManagerLocalizable>("GaamShowGrantAccessRequiredToScanGrantAccessBtn");
}
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessRequiredToScanMVolume() {
  return StringsBundle::text<GrantAccessAlertManagerLocalizable>("GaamShowGrantAccessRequiredToScanMVolume");
}
// The alert manager passes the whole path, already escaped. "/Volumes/Data" makes the English text
// begin: Grant Access to scan the "/Volumes/Data" volume.
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessRequiredToScanIVolumeForName(const QString& path) {
  return StringsBundle::filledText<GrantAccessAlertManagerLocalizable>("GaamShowGrantAccessRequiredToScanIVolume",
                                                                       {path});
}
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessRequiredToScanMFolder() {
  return StringsBundle::text<GrantAccessAlertManagerLocalizable>("GaamShowGrantAccessRequiredToScanMFolder");
}
// Differs from the volume text only in its last word before the line break, and takes the same
// escaped full path.
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessRequiredToScanIFolderForName(const QString& path) {
  return StringsBundle::filledText<GrantAccessAlertManagerLocalizable>("GaamShowGrantAccessRequiredToScanIFolder",
                                                                       {path});
}
// Used when exactly one folder was left out; its wording must agree with the informative text for
// one folder.
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessMOneFolder() {
  return StringsBundle::text<GrantAccessAlertManagerLocalizable>("GaamShowGrantAccessMOneFolder");
}
// The value is a list of one line, which the English text sets on a line of its own between two
// breaks.
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessIOneFolderForPath(const QString& path) {
  return StringsBundle::filledText<GrantAccessAlertManagerLocalizable>("GaamShowGrantAccessIOneFolder", {path});
}
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessManyFoldersM() {
  return StringsBundle::text<GrantAccessAlertManagerLocalizable>("GaamShowGrantAccessManyFoldersM");
}
// Takes the whole list as one string, its lines already joined: at most ten folders and one
// counting line, eleven lines in a single placeholder.
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessIManyFolderForPath(const QString& paths) {
  return StringsBundle::filledText<GrantAccessAlertManagerLocalizable>("GaamShowGrantAccessIManyFolder", {paths});
}
// The count is turned into digits first because the values are passed as strings. For 13 folders
// it is 3, and the English line reads "… and 3 more". The list builder asks for this line only
// when at least one folder is left over.
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessMoreFoldersForCount(qsizetype count) {
  return StringsBundle::filledText<GrantAccessAlertManagerLocalizable>("GaamShowGrantAccessMoreFolders",
                                                                       {QString::number(count)});
}
