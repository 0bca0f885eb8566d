#pragma once

#include <functional>
#include <memory>

#include "selected/ReviewSheet.h"

class MainContentContainer;
class RemoveListPresenterDelegate;
class SelectionInfoState;

// How the application shows the review sheet: a RemoveListPresenter per
// review, slid over the main window's content container, fed by the review
// list's view model.
class RemoveListPresenterOpener {
 public:
  using SelectionInfoSource = std::function<std::shared_ptr<SelectionInfoState>()>;

  // Makes the presenter of a model, presents it on `container` and answers
  // it; the dismissal's completion lets the presenter go, then runs
  // `onDismissed`. `selectionInfo` is asked anew for each sheet (the list
  // makes its state when it wakes); `delegate` is held weakly. Answers none
  // once the container is gone. The action menu belongs to the Selected
  // list, which outlives its sheets.
  static ReviewSheetOpener opener(MainContentContainer& container, SelectionInfoSource selectionInfo,
                                  std::weak_ptr<RemoveListPresenterDelegate> delegate);

  // Makes every operations model's view model a review list's.
  static void installListViewRepresentation();
};
