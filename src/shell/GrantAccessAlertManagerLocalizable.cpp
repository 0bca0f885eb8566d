/*
 * Supplies the wording of the alerts about folders and volumes that could not be scanned. Each
 * accessor passes a fixed key to one local helper, which asks StringsBundle for the text, giving
 * it the table's name and the English texts. Accessors that take a path or paths then pass the
 * result through filledFormat with that one value.
 */
#include "shell/GrantAccessAlertManagerLocalizable.h"

#include "platform/StringsBundle.h"

namespace {

// Ties each lookup in this file to the same table and English list, so an accessor has only its
// key to get right.
QString text(const char* key) {
  return StringsBundle::tableText(GrantAccessAlertManagerLocalizable::kTable,
                                  GrantAccessAlertManagerLocalizable::englishTexts(), key);
}

}  // namespace

// Pairs of key and English text. A key is repeated as a plain string in its accessor, so the two
// must be changed together; the compiler does not notice a mismatch. The spellings "Gaamshow" and
// "GaamShow" both occur and are not interchangeable as strings.
const std::vector<std::pair<QString, QString>>& GrantAccessAlertManagerLocalizable::englishTexts() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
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
  };
  return texts;
}

QString GrantAccessAlertManagerLocalizable::gaamshowRescanAdviceAfterGrantingAccessRescanBtn() {
  return text("GaamshowRescanAdviceAfterGrantingAccessRescanBtn");
}
QString GrantAccessAlertManagerLocalizable::gaamshowRescanAdviceAfterGrantingAccessLaterBtn() {
  return text("GaamshowRescanAdviceAfterGrantingAccessLaterBtn");
}
QString GrantAccessAlertManagerLocalizable::gaamshowRescanAdviceAfterGrantingAccessM() {
  return text("GaamshowRescanAdviceAfterGrantingAccessM");
}
QString GrantAccessAlertManagerLocalizable::gaamshowRescanAdviceAfterGrantingAccessI() {
  return text("GaamshowRescanAdviceAfterGrantingAccessI");
}
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessRequiredToScanGrantAccessBtn() {
  return text("GaamShowGrantAccessRequiredToScanGrantAccessBtn");
}
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessRequiredToScanMVolume() {
  return text("GaamShowGrantAccessRequiredToScanMVolume");
}
// The format has a single %@, between quotation marks, and the list holds one value for it. A text
// with more placeholders would need a longer list here.
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessRequiredToScanIVolumeForName(const QString& path) {
  return StringsBundle::filledFormat(text("GaamShowGrantAccessRequiredToScanIVolume"), {path});
}
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessRequiredToScanMFolder() {
  return text("GaamShowGrantAccessRequiredToScanMFolder");
}
// Takes the same kind of value as the volume variant; only the key, and so the noun in the
// sentence, differs.
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessRequiredToScanIFolderForName(const QString& path) {
  return StringsBundle::filledFormat(text("GaamShowGrantAccessRequiredToScanIFolder"), {path});
}
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessMOneFolder() {
  return text("GaamShowGrantAccessMOneFolder");
}
// Here the %@ stands on a line of its own, without quotation marks.
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessIOneFolderForPath(const QString& path) {
  return StringsBundle::filledFormat(text("GaamShowGrantAccessIOneFolder"), {path});
}
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessManyFoldersM() {
  return text("GaamShowGrantAccessManyFoldersM");
}
// All the paths come as one string because the format has one %@; whatever separates them must
// already be in it.
QString GrantAccessAlertManagerLocalizable::gaamShowGrantAccessIManyFolderForPath(const QString& paths) {
  return StringsBundle::filledFormat(text("GaamShowGrantAccessIManyFolder"), {paths});
}
