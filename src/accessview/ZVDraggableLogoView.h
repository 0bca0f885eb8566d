#pragma once

#include "accessview/ApplicationBundle.h"
#include "accessview/LogoDragSourceView.h"

// The full-disk-access window's draggable logo: drags the address of its
// `bundle` as it is at each drag (the running application until replaced)
// and probes access as ZVFullDiskAccessManager does. Its drag image covers
// the view exactly.
class ZVDraggableLogoView : public LogoDragSourceView {
  Q_OBJECT

 public:
  explicit ZVDraggableLogoView(QWidget* parent = nullptr);

  const ApplicationBundle& bundle() const { return bundle_; }
  void setBundle(ApplicationBundle bundle) { bundle_ = std::move(bundle); }
  QRect dragImageFrame() const override { return rect(); }

 protected:
  QUrl draggedURL() const override { return bundle_.bundleURL(); }
  bool isAccessGranted() const override;

 private:
  ApplicationBundle bundle_;
};
