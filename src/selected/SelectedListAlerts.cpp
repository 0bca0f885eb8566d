/*
 * Builds the list's alert texts and shows them through a replaceable presenter. Each of the three
 * add alerts passes its own key to runSuppressible, which reads the stored flag first, runs the
 * alert modally only when the flag is not set, and writes the flag if the box was ticked. The call
 * therefore returns after the user has closed the alert, or at once when it is suppressed.
 */
#include "selected/SelectedListAlerts.h"

#include <QFile>

#include "appstyle/MarkupTextStyler.h"
#include "foundation/DefaultsValueKind.h"
#include "foundation/DefaultsWriting.h"
#include "selected/DoCollectionControllerLocalizable.h"
#include "selected/ZVCollectionAlertPresenter.h"
#include "settings/UserDefaults.h"

using CollectionTexts = DoCollectionControllerLocalizable;

SelectedListAlerts::SelectedListAlerts() : presenter_(std::make_shared<ZVCollectionAlertPresenter>()) {}

void SelectedListAlerts::setPresenter(std::shared_ptr<CollectionAlertPresenter> presenter) {
  // Together with the constructor this keeps presenter_ non-null, which run() relies on when it
  // calls it unchecked.
  presenter_ = presenter ? std::move(presenter) : std::make_shared<ZVCollectionAlertPresenter>();
}

CollectionAlertAnswer SelectedListAlerts::run(const CollectionAlert& alert) const {
  return presenter_->runModal(alert);
}

bool SelectedListAlerts::isSuppressed(const char* suppressKey) {
  const QVariant value = UserDefaults::standard()->value(QString::fromLatin1(suppressKey));
  // A value that is absent or not a number counts as not suppressed, so the alert still shows.
  return DefaultsValueKind::isNumber(value) && DefaultsValueKind::boolOfNumber(value);
}

void SelectedListAlerts::runSuppressible(const char* suppressKey, CollectionAlert alert) const {
  if (isSuppressed(suppressKey)) return;
  // The alert was taken by value, so the check box is added to this copy and not to the caller's.
  alert.showsSuppressionButton = true;
  if (run(alert).suppressionChecked) {
    DefaultsWriting::writeAndSynchronize(*UserDefaults::standard(), QString::fromLatin1(suppressKey), true);
  }
}

QString SelectedListAlerts::shownPath(const QByteArray& path) {
  // Decoding comes first because the escaping works on text, not on raw bytes.
  return MarkupTextStyler::prepareString(QFile::decodeName(path));
}

void SelectedListAlerts::alertItemIsInCollection(const QByteArray& itemName) const {
  runSuppressible(kSuppressFileIsInCol, {CollectionTexts::cannotAddTheItemToTheSelectedListItemM(),
                                         CollectionTexts::cannotAddTheItemToTheSelectedListItemIForItemPath(shownPath(itemName)),
                                         {CollectionTexts::cannotAddTheItemToTheSelectedListItemOkBtn()}});
}

void SelectedListAlerts::alertParentIsInCollection(const QByteArray& folderName, const QByteArray& itemName) const {
  // The folder and the item are escaped separately, before they are put into the sentence.
  runSuppressible(kSuppressParentIsInCol,
                  {CollectionTexts::cannotAddTheItemToTheSelectedListParentM(),
                   CollectionTexts::cannotAddTheItemToTheSelectedListParentIFor(shownPath(folderName), shownPath(itemName)),
                   {CollectionTexts::cannotAddTheItemToTheSelectedListParentOkBtn()}});
}

void SelectedListAlerts::alertRemovedChildren(const QByteArray& folderName) const {
  runSuppressible(kSuppressRemovedChildrenIsInCol,
                  {CollectionTexts::avoidDuplicationInTheSelectedListM(),
                   CollectionTexts::avoidDuplicationInTheSelectedListIForItemPath(shownPath(folderName)),
                   {CollectionTexts::avoidDuplicationInTheSelectedListOkBtn()}});
}
