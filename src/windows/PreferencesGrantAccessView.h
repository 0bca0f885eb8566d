#pragma once

#include "windows/PreferencesViewProtocol.h"

#include <QPointer>
#include <QWidget>
#include <functional>

// The Disk Access tab: hosts a grant-access panel and replaces it with a new
// one on construction, on each showing of the tab and on each activation of
// the application, so that it shows the access of that moment. The panel
// comes from a factory; without a panel the tab is empty.
class PreferencesGrantAccessView : public QWidget, public PreferencesViewProtocol {
  Q_OBJECT

 public:
  using PanelFactory = std::function<QWidget*()>;

  explicit PreferencesGrantAccessView(PanelFactory factory, QWidget* parent = nullptr);

  QWidget* contentVC() const { return contentVC_; }

  void rebuildContent();
  void loadDefaultInformation() override {}
  void updateData() override { rebuildContent(); }
  void refresh() { updateContent(); }
  void updateContent() { rebuildContent(); }

 private:
  PanelFactory factory_;
  QPointer<QWidget> contentVC_;
};
