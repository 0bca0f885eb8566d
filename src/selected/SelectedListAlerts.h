#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

#include "selected/CollectionAlertPresenter.h"

// The Selected list's alerts: each suppressible one has its boolean key in
// the user-defaults store (absent means false); closing it with the check
// box ticked stores true, and nothing sets it back. Main thread only.
class SelectedListAlerts {
 public:
  static constexpr const char* kSuppressFileIsInCol = "suppressAlertFileIsInCol";
  static constexpr const char* kSuppressParentIsInCol = "suppressAlertParentIsInCol";
  static constexpr const char* kSuppressRemovedChildrenIsInCol = "suppressAlertRemovedChildrenIsInCol";

  SelectedListAlerts();

  // ZVCollectionAlertPresenter unless another was installed; null restores it.
  const std::shared_ptr<CollectionAlertPresenter>& presenter() const { return presenter_; }
  void setPresenter(std::shared_ptr<CollectionAlertPresenter> presenter);

  // Shows the alert and answers how it ended.
  CollectionAlertAnswer run(const CollectionAlert& alert) const;
  // Shows the alert with its check box unless `suppressKey` holds true, and
  // stores true when the box was ticked.
  void runSuppressible(const char* suppressKey, CollectionAlert alert) const;
  static bool isSuppressed(const char* suppressKey);

  // A raw name or path as it goes into an alert text: decoded for display
  // and escaped, so that it shows literally.
  static QString shownPath(const QByteArray& path);

  // The three refusals and clean-ups of adding, with their texts.
  void alertItemIsInCollection(const QByteArray& itemName) const;
  void alertParentIsInCollection(const QByteArray& folderName, const QByteArray& itemName) const;
  void alertRemovedChildren(const QByteArray& folderName) const;

 private:
  std::shared_ptr<CollectionAlertPresenter> presenter_;
};
