#pragma once

#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QTableWidget>
#include <memory>
#include <optional>

#include "lists/HiglightedRowChangesListener.h"
#include "shell/VolumesTableViewDelegate.h"

class VolumesTableView;
class VolumesSelectionModel;

// Told when the sidebar's selection has changed, after the slide. Held
// weakly.
class TableViewWithAnimateSelectionDelegate {
 public:
  virtual ~TableViewWithAnimateSelectionDelegate() = default;
  virtual void onTableViewSelectionChanged(VolumesTableView* table) = 0;
};

// The sidebar's table. Rows draw no selection of their own: one framed
// rounded highlight lies under the rows and slides from the old selected row
// to the new one. Clicks arriving while it slides are dropped (a selection
// made without animation ends the slide instead), and the delegate hears of
// a change only once the slide has ended.
class VolumesTableView : public QTableWidget {
  Q_OBJECT

 public:
  static constexpr int kSlideMs = 150;

  explicit VolumesTableView(QWidget* parent = nullptr);
  ~VolumesTableView() override;

  void awakeFromNib();
  void setListener(std::weak_ptr<HiglightedRowChangesListener> listener) { listener_ = std::move(listener); }
  void setSelectionDelegate(std::weak_ptr<TableViewWithAnimateSelectionDelegate> delegate) {
    selectionDelegate_ = std::move(delegate);
  }
  void setDelegate(std::weak_ptr<VolumesTableViewDelegate> delegate) { delegate_ = std::move(delegate); }

  void selectRow(int row, bool animated);
  // Selects the row now holding the entry already shown, after the rows were
  // filled again (a volume that came or went moves it): no change to report.
  void selectRowOfShownEntry(int row);
  // Every selection request (clicks, arrow keys, code) comes through here.
  void selectRowIndexes(const QList<int>& requested);

  bool isSelectionMoving() const { return isSelectionMoving_; }
  bool enableAnimation() const { return enableAnimation_; }
  const std::optional<int>& currentSelectedRow() const { return currentSelectedRow_; }
  int selectedRow() const;
  // The highlight's frame now, in the viewport's coordinates.
  QRect selectionFrame() const;
  // The highlight's frame for a row's rectangle.
  static QRect selectionFrameForRow(const QRect& rowRect);
  // The slide's length, the design's 0.15 s by default.
  void setSlideDurationMs(int ms) { slideDurationMs_ = ms; }

 protected:
  // Tab goes to the listener before it moves the focus.
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Up and Down go from the selected row to the next row that may be
  // selected, over the section headers.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  QRect selectionFrameOfRow(int row) const;
  void followSelectedRow();
  friend class VolumesSelectionModel;
  void finishSlide(bool changed);
  // Ends a slide under way where it is; answers whether it was a change.
  bool stopSlide();
  bool listenerHandles(QKeyEvent* event);
  void selectRowsInModel(const QList<int>& rows);

  std::weak_ptr<HiglightedRowChangesListener> listener_;
  std::weak_ptr<TableViewWithAnimateSelectionDelegate> selectionDelegate_;
  std::weak_ptr<VolumesTableViewDelegate> delegate_;
  VolumesSelectionModel* selection_;
  QWidget* selectionLayer_;
  QPropertyAnimation* slide_;
  bool isSelectionMoving_ = false;
  // Whether the slide under way ends a change of the selected row.
  bool slideChanges_ = false;
  bool enableAnimation_ = true;
  bool sameEntry_ = false;
  bool passingThrough_ = false;
  std::optional<int> currentSelectedRow_;
  int slideDurationMs_ = kSlideMs;
};
