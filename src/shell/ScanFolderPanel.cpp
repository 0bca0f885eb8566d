/*
 * Configures Qt's folder chooser and turns its modal result into path bytes in the file system's
 * encoding.
 */
#include "shell/ScanFolderPanel.h"

#include <QFile>

ScanFolderPanel::ScanFolderPanel(QWidget* parent, const QString& startFolder)
    : QFileDialog(parent, QStringLiteral("Select folder to scan"), startFolder) {
  setOption(QFileDialog::DontUseNativeDialog);
  setFileMode(QFileDialog::Directory);
  setOption(QFileDialog::ShowDirsOnly);
  // A chosen symbolic link keeps its own path instead of being replaced by its target's.
  setOption(QFileDialog::DontResolveSymlinks);
  setAcceptMode(QFileDialog::AcceptOpen);
  setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
}

QByteArray ScanFolderPanel::chooseFolder(QWidget* parent, const QString& startFolder) {
  ScanFolderPanel panel(parent, startFolder);
  if (panel.exec() != QDialog::Accepted || panel.selectedFiles().isEmpty()) return {};
  return QFile::encodeName(panel.selectedFiles().constFirst());
}
