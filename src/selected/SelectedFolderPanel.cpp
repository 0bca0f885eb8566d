/*
 * Runs a folder-only file dialog, blocks until it closes, and turns the outcome into raw path
 * bytes or none.
 */
#include "selected/SelectedFolderPanel.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

namespace SelectedFolderPanel {

std::optional<QByteArray> chooseFolder(const QString& message, const QString& confirmTitle,
                                       const QByteArray& startFolder) {
  // decodeName here and encodeName on return let callers work with file-system bytes while the
  // dialog works with QString.
  QFileDialog dialog(QApplication::activeWindow(), message, QFile::decodeName(startFolder));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setLabelText(QFileDialog::Accept, confirmTitle);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return QFile::encodeName(chosen.first());
}

}  // namespace SelectedFolderPanel
