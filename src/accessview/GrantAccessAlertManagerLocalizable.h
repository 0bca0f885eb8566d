#pragma once

#include <QString>
#include <utility>
#include <vector>

// The texts of the grant-access alerts (string table "GrantAccessAlertManagerLocalizable"), each with its English
// fallback. Texts with "<b>" or "<w>" are markup for the text styler; values filled into a "%@" go in as given, so
// escape them first where the text is markup.
class GrantAccessAlertManagerLocalizable {
 public:
  static constexpr const char* kTable = "GrantAccessAlertManagerLocalizable";

  static QString gaamshowRescanAdviceAfterGrantingAccessRescanBtn();
  static QString gaamshowRescanAdviceAfterGrantingAccessLaterBtn();
  static QString gaamshowRescanAdviceAfterGrantingAccessM();
  static QString gaamshowRescanAdviceAfterGrantingAccessI();
  static QString gaamShowGrantAccessRequiredToScanGrantAccessBtn();
  static QString gaamShowGrantAccessRequiredToScanMVolume();
  static QString gaamShowGrantAccessRequiredToScanIVolumeForName(const QString& path);
  static QString gaamShowGrantAccessRequiredToScanMFolder();
  static QString gaamShowGrantAccessRequiredToScanIFolderForName(const QString& path);
  static QString gaamShowGrantAccessMOneFolder();
  static QString gaamShowGrantAccessIOneFolderForPath(const QString& path);
  static QString gaamShowGrantAccessManyFoldersM();
  static QString gaamShowGrantAccessIManyFolderForPath(const QString& paths);
  // The last line of a folder list cut short: how many folders it leaves out.
  static QString gaamShowGrantAccessMoreFoldersForCount(qsizetype count);

  static const std::vector<std::pair<QString, QString>>& englishTexts();
};
