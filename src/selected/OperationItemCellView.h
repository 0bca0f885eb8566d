#pragma once

#include <QIcon>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "foundation/ObservableBoolean.h"
#include "operations/CollectionAction.h"
#include "uikit/AttributedString.h"

class OperationDisplayItem;
class QPainter;
class QWidget;

// An item row of the review list: check box, icon, name, the folder that
// holds the item, its size and a status button with the item's result that
// opens the failure popover. One cell paints every item row: it is
// configured with a row's item before it draws or handles that row, and
// reads the item's result afresh each time. Main thread.
class OperationItemCellView : public ObservableBooleanListener,
                              public std::enable_shared_from_this<OperationItemCellView> {
 public:
  static constexpr const char* kIdentifier = "OperationItemCellView";

  const std::shared_ptr<ObservableBoolean>& isProcessing() const { return isProcessing_; }
  // Listens to the sheet's flag (a run is going on) instead of the old one.
  void setIsProcessing(std::shared_ptr<ObservableBoolean> flag);
  const std::shared_ptr<OperationDisplayItem>& item() const { return item_; }
  // A removal's row gives what removing the item frees (a file that keeps a
  // link elsewhere frees nothing); a move's or a copy's, all it holds.
  void configure(std::shared_ptr<OperationDisplayItem> item, CollectionAction action = CollectionAction::remove);
  void observableBooleanValueChanged(ObservableBoolean& sender) override;
  void updateCheckbox();
  void updateStatusButton();
  // Runs when what the cell shows changed without a new configuration (the
  // flag turned): the list repaints its rows.
  void setNeedsDisplayHandler(std::function<void()> handler) { needsDisplay_ = std::move(handler); }

  // The check box was clicked: it turns, and the item joins or leaves the
  // Selected list accordingly.
  void onCheckboxButtonPressed();
  // `button` is the status button's rectangle in `view`.
  void onStatusButtonPressed(const QRect& button, QWidget* view);
  void showPopover(const QRect& button, QWidget* view);
  const QPointer<QWidget>& popover() const { return popover_; }

  // What the cell shows.
  bool checkboxOn() const { return checkboxOn_; }
  bool checkboxEnabled() const { return checkboxEnabled_; }
  bool checkboxHidden() const { return checkboxHidden_; }
  const QString& statusImage() const { return statusImage_; }
  bool statusButtonHidden() const { return statusButtonHidden_; }
  const QIcon& icon() const { return icon_; }
  const AttributedString& nameText() const { return nameText_; }
  const AttributedString& pathText() const { return pathText_; }
  const AttributedString& sizeText() const { return sizeText_; }

  void draw(QPainter& painter, const QRect& bounds) const;
  // Where the buttons lie within an item row.
  static QRect checkboxRect(const QRect& bounds);
  static QRect statusButtonRect(const QRect& bounds);

  // The icon of the item's kind: a folder's, or that of its file type.
  static QIcon iconFor(const OperationDisplayItem& item);

 private:
  std::shared_ptr<ObservableBoolean> isProcessing_;
  std::shared_ptr<OperationDisplayItem> item_;
  QPointer<QWidget> popover_;
  std::function<void()> needsDisplay_;
  bool checkboxOn_ = false;
  bool checkboxEnabled_ = true;
  bool checkboxHidden_ = false;
  QString statusImage_;
  bool statusButtonHidden_ = true;
  QIcon icon_;
  AttributedString nameText_;
  AttributedString pathText_;
  AttributedString sizeText_;
};
