/*
 * Builds a popup menu with one checkable item per collection action and keeps the chosen action in
 * the user defaults. A click goes through onMenuItemPressed to setAction, which stores the number
 * and then tells the listeners. The choice is not cached: action() reads the store on each call,
 * so the ticks and the button title follow whatever is stored.
 */
#include "selected/ActionTypeContextMenuController.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "operations/ActionTypeMenuListener.h"
#include "selected/ActionTypeContextMenuControllerLocalizable.h"
#include "settings/UserDefaults.h"
#include "uikit/CustomButton.h"

ActionTypeContextMenuController::ActionTypeContextMenuController() : menu_(std::make_unique<QMenu>()) { buildMenu(); }

ActionTypeContextMenuController::~ActionTypeContextMenuController() = default;

void ActionTypeContextMenuController::buildMenu() {
  for (const CollectionAction action : allCollectionActions) {
    QAction* item = menu_->addAction(ActionTypeContextMenuControllerLocalizable::menuItemTitle(action));
    // The action's number travels in the item's data; both the tick and the click read it back
    // from there.
    item->setData(static_cast<int>(action));
    item->setCheckable(true);
    // The menu is the connection's context and belongs to this object, so the captured this is not
    // used after the menu is gone.
    QObject::connect(item, &QAction::triggered, menu_.get(), [this, item] { onMenuItemPressed(item); });
  }
  // Ticks are set anew at each opening. Qt toggles a checkable item when it is clicked, so
  // choosing the current action again unticks it until this puts the tick back.
  QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this] {
    for (QAction* item : menu_->actions()) validateMenuItem(item);
  });
}

void ActionTypeContextMenuController::addWithListener(std::weak_ptr<ActionTypeMenuListener> listener) {
  // Every run's model registers itself: drop those already gone, so the list
  // does not grow with each run.
  std::erase_if(listeners_, [](const std::weak_ptr<ActionTypeMenuListener>& entry) { return entry.expired(); });
  listeners_.push_back(std::move(listener));
}

CollectionAction ActionTypeContextMenuController::action() const {
  const QVariant stored = UserDefaults::standard()->value(QString::fromLatin1(kActionKey));
  // Only a stored number counts: a text "1" is as foreign as a list.
  switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
      return collectionActionFromRawValue(stored.toLongLong()).value_or(CollectionAction::remove);
    default:
      return CollectionAction::remove;
  }
}

void ActionTypeContextMenuController::setAction(CollectionAction action) {
  // Stored before anyone is told, so a listener that asks action() during the call gets the new
  // choice.
  UserDefaults::standard()->setValue(QString::fromLatin1(kActionKey), static_cast<int>(action));
  // A listener may add or drop listeners while it is told: tell a copy.
  const auto listeners = listeners_;
  for (const auto& weak : listeners) {
    // The locked pointer keeps the listener alive for the length of the call; one already gone is
    // skipped.
    if (const auto listener = weak.lock()) listener->actionTypeMenuControllerDidChangeAction(*this);
  }
}

void ActionTypeContextMenuController::showContextMenuForView(QWidget* view) {
  if (!view) return;
  menu_->popup(view->mapToGlobal(view->rect().center()));
}

void ActionTypeContextMenuController::updateActionButtonTitle(CustomButton* button) const {
  if (button) button->setTitle(currentActionButtonTitle());
}

QString ActionTypeContextMenuController::currentActionButtonTitle() const {
  return ActionTypeContextMenuControllerLocalizable::actionButtonTitle(action());
}

bool ActionTypeContextMenuController::validateMenuItem(QAction* item) const {
  // setChecked does not emit triggered, so ticking an item here does not choose its action.
  if (item) item->setChecked(item->data().toInt() == static_cast<int>(action()));
  return true;
}

void ActionTypeContextMenuController::onMenuItemPressed(QAction* item) {
  if (!item) return;
  bool isNumber = false;
  const int tag = item->data().toInt(&isNumber);
  // Without this check, data that is no number would convert to 0, which is itself the number of
  // an action.
  if (!isNumber) return;
  if (const auto action = collectionActionFromRawValue(tag)) setAction(*action);
}
