#pragma once

#include <QWidget>
#include <functional>

class CollectionDropView;
class QAbstractButton;
class QFrame;
class RemoveAndReviewButton;

// The Selected panel at the bottom of the side panel: the count-and-size
// footer's container over the main action button, and the drop area and
// action box that the panel keeps hidden. The Selected list's commands set the button's
// title and enabling; a press goes to the handler.
class SelectedPanelView : public QWidget {
  Q_OBJECT

 public:
  explicit SelectedPanelView(QWidget* parent = nullptr);

  // Where the footer's view goes; it fills it.
  QWidget* selectedInfoContainer() const { return selectedInfoContainer_; }
  QWidget* removeBtnContainer() const { return removeBtnContainer_; }
  RemoveAndReviewButton* mainActionButton() const { return mainActionButton_; }
  QFrame* actionTypeBox() const { return actionTypeBox_; }
  QAbstractButton* chooseActionTypeBtn() const { return chooseActionTypeBtn_; }
  // Hidden, and not registered for drags: drops on the panel go to the
  // drop view that covers it.
  CollectionDropView* dropView() const { return dropView_; }

  void setMainActionHandler(std::function<void()> handler) { mainActionHandler_ = std::move(handler); }
  void setChooseActionTypeHandler(std::function<void()> handler) { chooseActionTypeHandler_ = std::move(handler); }

 private:
  CollectionDropView* dropView_;
  QWidget* selectedInfoContainer_;
  QWidget* removeBtnContainer_;
  RemoveAndReviewButton* mainActionButton_;
  QFrame* actionTypeBox_;
  QAbstractButton* chooseActionTypeBtn_;
  std::function<void()> mainActionHandler_;
  std::function<void()> chooseActionTypeHandler_;
};
