#pragma once

#include <QString>
#include <QStringList>

#include "uikit/ModalResponse.h"

// One alert of the Selected list: its texts are ready for the alert window,
// which reads them as markup, so names and paths in them are escaped first.
struct CollectionAlert {
  QString messageText;
  QString informativeText;
  // The first is the main button.
  QStringList buttons;
  bool showsSuppressionButton = false;
};

// How the alert ended: the pressed button (1000 + its index; 0 without one)
// and whether the do-not-show-again check box was ticked.
struct CollectionAlertAnswer {
  NSModalResponse response = 0;
  bool suppressionChecked = false;
};

// Shows the Selected list's alerts application-modal and waits for them.
// The application uses ZVCollectionAlertPresenter; tests install one that
// records and answers.
class CollectionAlertPresenter {
 public:
  virtual ~CollectionAlertPresenter() = default;
  virtual CollectionAlertAnswer runModal(const CollectionAlert& alert) = 0;
};
