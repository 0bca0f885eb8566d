#pragma once

#include "appstyle/MainContentContainer.h"

#include <QPointer>

class QWidget;

// A controller whose view a MainContentContainer can show as an in-window
// sheet. The container sets itself as the controller's container when it
// presents it; the controller dismisses itself through it. The controller
// keeps its view: the container only places it and takes it away again.
class PresentableAsSheetController {
 public:
  virtual ~PresentableAsSheetController() = default;

  virtual QWidget* view() = 0;
  MainContentContainer* container() const { return container_; }
  void setContainer(MainContentContainer* container) { container_ = container; }

 private:
  QPointer<MainContentContainer> container_;
};
