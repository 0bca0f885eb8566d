#pragma once

// The review sheet's side of the run's view model.
class OperationsListViewRepresentationListener {
 public:
  virtual ~OperationsListViewRepresentationListener() = default;
  // The state or the action changed: render the sheet again.
  virtual void viewRepresentationDidChangeState() = 0;
  // The rows changed, or the items' membership in the Selected list did:
  // reload the outline.
  virtual void viewRepresentationDidChangeItems() = 0;
};
