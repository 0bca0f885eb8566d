#pragma once

#include <QByteArray>
#include <QFileDialog>

// The dialog that asks for a folder to scan: one existing folder, titled
// "Select folder to scan" with the accept button "Select", opening in the
// folder it is given. Qt's own dialog rather than the desktop's, so it
// wears the application's colours.
class ScanFolderPanel : public QFileDialog {
 public:
  ScanFolderPanel(QWidget* parent, const QString& startFolder);

  // Runs a panel modally; the chosen folder, or a null array when cancelled.
  static QByteArray chooseFolder(QWidget* parent, const QString& startFolder);
};
