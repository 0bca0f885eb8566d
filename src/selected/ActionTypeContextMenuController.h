#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "operations/ActionTypeMenu.h"

class CustomButton;
class QAction;
class QMenu;
class QWidget;

// The small menu in which the user picks what the Selected list does with
// its items (remove, move, copy). The choice lives in the settings store
// under "CollecttionAction"; listeners, held weakly, hear of every choice,
// also of the action that was already current. The Selected list makes one
// and shares it with the review sheet and the operations model. Main thread
// only.
class ActionTypeContextMenuController : public ActionTypeMenu {
 public:
  static constexpr const char* kActionKey = "CollecttionAction";

  ActionTypeContextMenuController();
  ~ActionTypeContextMenuController() override;
  ActionTypeContextMenuController(const ActionTypeContextMenuController&) = delete;
  ActionTypeContextMenuController& operator=(const ActionTypeContextMenuController&) = delete;

  void addWithListener(std::weak_ptr<ActionTypeMenuListener> listener) override;
  // The stored action; nothing stored, a value that is no number or a number
  // other than 0, 1 and 2 read as remove.
  CollectionAction action() const override;
  // Stores the action, then tells every listener still there, in the order
  // they were added.
  void setAction(CollectionAction action);

  QMenu* menu() const { return menu_.get(); }
  // Pops the menu up at the centre of the view.
  void showContextMenuForView(QWidget* view);
  void updateActionButtonTitle(CustomButton* button) const;
  QString currentActionButtonTitle() const;
  // Checks the item of the current action; always true.
  bool validateMenuItem(QAction* item) const;
  // The target of the menu's items: picks the action of the item's tag.
  void onMenuItemPressed(QAction* item);

 private:
  void buildMenu();

  std::vector<std::weak_ptr<ActionTypeMenuListener>> listeners_;
  std::unique_ptr<QMenu> menu_;
};
