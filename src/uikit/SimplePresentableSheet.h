#pragma once

#include "uikit/ModalResponse.h"

#include <functional>

class QWidget;

// Something that can be shown as a plain sheet of a window and ends with a
// response: a window, or a file dialog.
class SimplePresentableSheet {
 public:
  virtual ~SimplePresentableSheet() = default;

  // Shows the sheet on `parent`; `handler` receives the response once.
  virtual void presentSheet(QWidget& parent, std::function<void(NSModalResponse)> handler) = 0;
  // Ends the shown sheet with a cancel response.
  virtual void cancelSheet() = 0;
  // The window shown; null once it is gone.
  virtual QWidget* sheetWindow() const = 0;
};
