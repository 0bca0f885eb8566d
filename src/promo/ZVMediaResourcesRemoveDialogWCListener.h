#pragma once

class ZVMediaResourcesRemoveDialogWC;

// Told of the user's choice in the media-resources remove dialog; it owns
// what follows, closing the window included.
class ZVMediaResourcesRemoveDialogWCListener {
 public:
  virtual ~ZVMediaResourcesRemoveDialogWCListener() = default;
  virtual void mediaResourcesRemoveDialog(ZVMediaResourcesRemoveDialogWC& dialog, bool didChooseContinue,
                                          bool dontShowAgain) = 0;
};
