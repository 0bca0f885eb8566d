#pragma once

#include "uikit/ModalResponse.h"

#include <functional>
#include <memory>

class PresentableSheet;
class QWidget;
class SimplePresentableSheet;

// Makes the wrappers the sheet queue holds. Every system this program runs
// on takes the custom presentation: sheets are shown over a blurred,
// input-blocked parent.
class PresentableSheetFactory {
 public:
  // A window or dialog shown as a plain sheet of a host window; the handler
  // receives its response.
  static std::shared_ptr<PresentableSheet> makeSheet(std::shared_ptr<SimplePresentableSheet> presenting,
                                                     std::function<void(NSModalResponse)> completionHandler);
  // A window shown as a custom sheet; the completion runs when it ended.
  static std::shared_ptr<PresentableSheet> makeWindowSheet(QWidget& window, std::function<void()> completion);
};
