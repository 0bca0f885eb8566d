/*
 * Opens a folder chooser without blocking and reports its end as 1 when accepted and 0 otherwise.
 * The panel deletes itself on closing, which also clears the QPointer kept to it.
 */
#include "shell/ScriptsFolderAccessSheet.h"

ScriptsFolderAccessSheet::ScriptsFolderAccessSheet(WindowSource window) : window_(std::move(window)) {}

void ScriptsFolderAccessSheet::beginSheet(const QString& folder, const QString& message, const QString& prompt,
                                          Response completion) {
  auto* panel = new QFileDialog(window_ ? window_() : nullptr);
  panel->setAttribute(Qt::WA_DeleteOnClose);
  panel->setWindowModality(Qt::WindowModal);
  // Our own panel, so it looks the same on every desktop and sits on the window.
  panel->setOption(QFileDialog::DontUseNativeDialog);
  panel->setOption(QFileDialog::ShowDirsOnly);
  panel->setFileMode(QFileDialog::Directory);
  panel->setDirectory(folder);
  panel->setWindowTitle(message);
  panel->setLabelText(QFileDialog::Accept, prompt);
  // The panel owns this connection, so the completion lives exactly as long as the panel. It gets
  // only the 1 or 0, not the chosen folder.
  QObject::connect(panel, &QDialog::finished, panel, [completion = std::move(completion)](int result) {
    if (completion) completion(result == QDialog::Accepted ? 1 : 0);
  });
  panel_ = panel;
  panel->open();
}
