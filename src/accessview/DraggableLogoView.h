#pragma once

#include "accessview/LogoDragSourceView.h"

// The application's own draggable logo: drags the address the application
// had when the view was made, and asks SecurityAndPrivacyAccessManager for
// full disk access at the end of a drag. Its drag image lies at the view's
// frame, so a view placed away from its parent's origin shifts it.
class DraggableLogoView : public LogoDragSourceView {
  Q_OBJECT

 public:
  explicit DraggableLogoView(QWidget* parent = nullptr);

  const QUrl& bundleUrl() const { return bundleUrl_; }
  QRect dragImageFrame() const override { return geometry(); }

 protected:
  QUrl draggedURL() const override { return bundleUrl_; }
  bool isAccessGranted() const override;

 private:
  const QUrl bundleUrl_;
};
