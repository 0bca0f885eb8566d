#pragma once

#include <QString>
#include <utility>
#include <vector>

// The texts of the main window controller (string table
// "CSTreeControllerLocalizable"), each with its English fallback.
class CSTreeControllerLocalizable {
 public:
  static constexpr const char* kTable = "CSTreeControllerLocalizable";

  static QString cannotScanTheFolderYesBtn();
  static QString cannotScanTheFolderNoBtn();
  static QString cannotScanTheFolderM();
  // The path goes in as given: escape it first when the text is markup.
  static QString cannotScanTheFolderIForPath(const QString& path);
  // What the count beside the scan bar counts: the progress reports of the
  // walk so far.
  static QString progressUpdatesCount(int count);
  static QString cannotReadTheFolderOkBtn();
  // The path goes in as given, as above.
  static QString cannotReadTheFolderIForPath(const QString& path);
  // The settings file could not be saved: the file and the reason go in as
  // given, as above.
  static QString settingsNotSavedM();
  static QString settingsNotSavedIForFile(const QString& file, const QString& reason);
  // A folder the command line named that cannot be scanned, and why; both
  // go in as given, as above.
  static QString cannotScanTheGivenFolderIForPath(const QString& path, const QString& reason);
  // A volume that did not answer when it was last asked; the path goes in
  // as given, as above.
  static QString volumeNotAnsweringIForPath(const QString& path);
  // What a finished walk says when it could not open some folders.
  static QString foldersNotReadCount(int count);

  static const std::vector<std::pair<QString, QString>>& englishTexts();
};
