#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "tasks/ScriptsFolderAccessPanel.h"

// The folder-access panel as a window-modal folder chooser on the main
// window.
class ScriptsFolderAccessSheet : public ScriptsFolderAccessPanel {
 public:
  // The window the sheet sits on; none shows it on its own.
  using WindowSource = std::function<QWidget*()>;

  explicit ScriptsFolderAccessSheet(WindowSource window);

  void beginSheet(const QString& folder, const QString& message, const QString& prompt,
                  Response completion) override;

  // The panel being shown, for tests.
  QFileDialog* currentPanel() const { return panel_; }

 private:
  WindowSource window_;
  QPointer<QFileDialog> panel_;
};
