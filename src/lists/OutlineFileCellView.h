#pragma once

#include <QAbstractItemDelegate>
#include <QIcon>
#include <functional>
#include <memory>

#include "lists/FileCellParts.h"
#include "scan/ScanningStateObserverState.h"
#include "uikit/AttributedString.h"

class MessagePopoverController;
class OutlineCellViewListener;
class OutlineListItem;

// The cell of a folder column's rows: checkbox or info button, icon, name,
// size coloured by magnitude and a disclosure arrow for folders. One cell
// serves every row of its list: before drawing or handling a row it is
// configured with that row, as a reused cell would be. Its checkbox and
// info button are drawn by the cell and hit-tested in editorEvent.
class OutlineFileCellView : public QAbstractItemDelegate {
  Q_OBJECT

 public:
  using Accessory = FileCellParts::Accessory;
  enum class Part {
    none,
    checkbox,
    infoButton,
    disclosure
  };
  // What the list shows at an index: the row and whether it is enabled.
  struct Row {
    OutlineListItem* item = nullptr;
    bool isEnabled = true;
  };
  using RowSource = std::function<Row(const QModelIndex&)>;

  static constexpr int kRowHeight = 31;
  static constexpr qreal kDisabledAlpha = 0.44;
  static constexpr qreal kHiddenContentsAlpha = 0.55;

  Q_INVOKABLE explicit OutlineFileCellView(QObject* parent = nullptr);
  ~OutlineFileCellView() override;

  // Held weakly.
  OutlineCellViewListener* listener() const { return listener_; }
  void setListener(OutlineCellViewListener* listener) { listener_ = listener; }
  void setRowSource(RowSource source) { rowSource_ = std::move(source); }
  // What the popovers of hidden items run for "Go to Preferences".
  static void setShowPreferences(std::function<void()> showPreferences);

  void configure(OutlineListItem* item, bool isEnabled);
  void updateAccessories();
  // Follows the selection of the row the cell is drawn in.
  void updateSelectionState(bool rowSelected);
  // The checkbox is refused while the volume shown is being scanned.
  ScanningStateObserverState scanningState() const { return scanningState_; }
  void setScanningState(ScanningStateObserverState state);
  void updateCheckboxEnabledState();

  // The checkbox was pressed: it switches, and the listener is told.
  void onCheckBoxBtnPressed();
  // Opens the explanation of the row's lock next to the button's global
  // rectangle.
  void onInfoBtnPressed(const QRect& globalButtonRect, const QRect& bounds = QRect());

  OutlineListItem* item() const { return item_; }
  bool isHiddenItem() const { return isHiddenItem_; }
  bool isSelected() const { return isSelected_; }
  qreal alpha() const { return alpha_; }
  qreal contentsAlpha() const { return contentsAlpha_; }
  const AttributedString& nameText() const { return name_; }
  const QString& toolTip() const { return toolTip_; }
  const AttributedString& sizeText() const { return size_; }
  bool disclosureVisible() const { return disclosureVisible_; }
  QString disclosureImage() const;
  Accessory accessory() const { return accessory_; }
  const QString& infoImage() const { return infoImage_; }
  bool checkboxOn() const { return checkboxOn_; }
  bool checkboxEnabled() const { return checkboxEnabled_; }
  MessagePopoverController* infoButtonPopoverController() const { return infoButtonPopoverController_.get(); }

  // The part of a cell of rectangle `cell` at `point`.
  static Part partAt(const QRect& cell, const QPoint& point);
  static QRect accessoryRect(const QRect& cell);
  static QRect disclosureRect(const QRect& cell);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 private:
  // Configures the cell for the row at `index` as the list shows it.
  void configureFor(const QModelIndex& index, const QStyleOptionViewItem& option);
  void drawContents(QPainter& painter, const QRect& cell) const;

  OutlineCellViewListener* listener_ = nullptr;
  RowSource rowSource_;
  OutlineListItem* item_ = nullptr;
  bool isHiddenItem_ = false;
  bool isSelected_ = false;
  std::unique_ptr<MessagePopoverController> infoButtonPopoverController_;
  ScanningStateObserverState scanningState_ = ScanningStateObserverState::notScanning;

  qreal alpha_ = 1.0;
  qreal contentsAlpha_ = 1.0;
  QIcon icon_;
  AttributedString name_;
  QString toolTip_;
  AttributedString size_;
  bool disclosureVisible_ = false;
  Accessory accessory_ = Accessory::none;
  QString infoImage_;
  bool checkboxOn_ = false;
  bool checkboxEnabled_ = true;
};
