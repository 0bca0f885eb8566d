#pragma once

#include <functional>
#include <memory>

#include "appstyle/MainMenuDelegate.h"
#include "operations/CollectionAction.h"

class ActionTypeContextMenuController;
class OperationsManager;

// The review sheet of a run as the Selected list drives it: slid over the
// main content, it shows the operations model's items and state, lets the
// user switch the action and start the run.
class ReviewSheet : public MainMenuDelegate {
 public:
  ~ReviewSheet() override = default;
  // Whether the sheet's view is on screen.
  virtual bool isViewInHierarchy() const = 0;
  virtual void changeActionTypeTo(CollectionAction action) = 0;
  virtual void startOperation() = 0;
  // Slides the sheet out; its dismissal handler runs once it has gone.
  virtual void dismiss() = 0;
};

// Makes the sheet of a model and presents it over the main window;
// `onDismissed` runs when it has gone. Answers none when there is no window
// to host a sheet.
using ReviewSheetOpener = std::function<std::shared_ptr<ReviewSheet>(
    const std::shared_ptr<OperationsManager>& model, ActionTypeContextMenuController& actionMenu,
    std::function<void()> onDismissed)>;
