#include "shell/VolumesTableView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>

#include "appstyle/ColorExtraTokens.h"
#include "appstyle/FigmaColor.h"
#include "shell/VolumeItemRowView.h"

// Sends every selection the view makes (mouse, keys) through the table's
// own entry point.
class VolumesSelectionModel : public QItemSelectionModel {
 public:
  VolumesSelectionModel(QAbstractItemModel* model, VolumesTableView* table)
      : QItemSelectionModel(model, table), table_(table) {}

  void select(const QModelIndex& index, SelectionFlags command) override {
    select(QItemSelection(index, index), command);
  }
  // The table going away: what its base classes still select passes
  // straight through.
  void detach() { table_ = nullptr; }

  void select(const QItemSelection& selection, SelectionFlags command) override {
    // Only requests that select go through the table; a plain clear (the
    // table's rows being rebuilt) empties the model and is no change of
    // the selected row.
    const bool passThrough = !table_ || table_->passingThrough_;
    if (passThrough || !(command & Select)) {
      QItemSelectionModel::select(selection, command);
      return;
    }
    QList<int> rows;
    for (const QModelIndex& index : selection.indexes()) {
      if (!rows.contains(index.row())) rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end());
    table_->selectRowIndexes(rows);
  }

 private:
  VolumesTableView* table_;
};

namespace {

// The one highlight under the rows.
class SelectionHighlight : public QWidget {
 public:
  explicit SelectionHighlight(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ColorExtra::colorForFigmaColor(int(FigmaColor::dark_3_24percents)), 1));
    painter.setBrush(ColorExtra::colorForFigmaColor(int(FigmaColor::dark_1_88percents)));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  }
};

}  // namespace

VolumesTableView::VolumesTableView(QWidget* parent)
    : QTableWidget(parent), selection_(nullptr), selectionLayer_(new SelectionHighlight(viewport())), slide_(nullptr) {
  setColumnCount(1);
  horizontalHeader()->hide();
  // The one column is as wide as the viewport, however narrow (see
  // viewportEvent): a stretched section keeps at least the header's default
  // width, and a sidebar narrower than that would cut every row's end.
  horizontalHeader()->setMinimumSectionSize(0);
  verticalHeader()->hide();
  setShowGrid(false);
  setFrameShape(QFrame::NoFrame);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::StrongFocus);
  // A press anywhere on the list, rows or the empty space below them, stays
  // with it and never moves the window.
  setAttribute(Qt::WA_NoMousePropagation);
  setItemDelegate(new VolumeItemRowView(this));
  // Rows draw no selection: the highlight does.
  QPalette rows = palette();
  rows.setColor(QPalette::Highlight, Qt::transparent);
  rows.setColor(QPalette::HighlightedText, rows.color(QPalette::Text));
  // A source list: the window's background shows through the table.
  rows.setColor(QPalette::Base, Qt::transparent);
  setPalette(rows);
  viewport()->setAutoFillBackground(false);
  QItemSelectionModel* old = selectionModel();
  selection_ = new VolumesSelectionModel(model(), this);
  setSelectionModel(selection_);
  delete old;
  slide_ = new QPropertyAnimation(selectionLayer_, "geometry", this);
  QEasingCurve easeOut(QEasingCurve::BezierSpline);
  easeOut.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
  slide_->setEasingCurve(easeOut);
  connect(slide_, &QPropertyAnimation::finished, this, [this] { finishSlide(slideChanges_); });
  selectionLayer_->hide();
}

VolumesTableView::~VolumesTableView() { selection_->detach(); }

void VolumesTableView::awakeFromNib() {
  selectionLayer_->lower();
}

QRect VolumesTableView::selectionFrameForRow(const QRect& rowRect) {
  return QRect(rowRect.x() + 12, rowRect.y(), rowRect.width() - 23, rowRect.height());
}

QRect VolumesTableView::selectionFrame() const { return selectionLayer_->geometry(); }

int VolumesTableView::selectedRow() const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void VolumesTableView::selectRowsInModel(const QList<int>& rows) {
  passingThrough_ = true;
  QItemSelection selection;
  for (int row : rows) {
    if (row >= 0 && row < rowCount()) selection.select(model()->index(row, 0), model()->index(row, columnCount() - 1));
  }
  selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  if (!rows.isEmpty()) selectionModel()->setCurrentIndex(model()->index(rows.first(), 0), QItemSelectionModel::NoUpdate);
  passingThrough_ = false;
}

void VolumesTableView::selectRowIndexes(const QList<int>& requested) {
  // Rows that may not be selected (headers, the choose-folder row) are left
  // out; a request for none of the others changes nothing.
  QList<int> rows;
  for (int row : requested) {
    const QTableWidgetItem* cell = item(row, 0);
    if (!cell || (cell->flags() & Qt::ItemIsSelectable)) rows.append(row);
  }
  if (rows.isEmpty() && !requested.isEmpty()) return;
  // A click arriving while the highlight slides is dropped, and so is not
  // remembered either: a later click on that row must still count. A
  // selection made without animation (the application's own, such as the
  // row a double click scans) ends the slide at once and takes effect.
  bool changedBySlide = false;
  if (isSelectionMoving_) {
    if (enableAnimation_) return;
    changedBySlide = stopSlide();
  }
  const bool changed =
      changedBySlide || (!sameEntry_ && (!currentSelectedRow_ || !rows.contains(*currentSelectedRow_)));
  currentSelectedRow_ = rows.isEmpty() ? std::nullopt : std::optional<int>(rows.first());
  const auto delegate = delegate_.lock();
  if (changed && delegate) delegate->tableViewSelectionIsChanging(this);
  selectRowsInModel(rows);
  const int row = selectedRow();
  if (row < 0) {
    if (changed && delegate) delegate->tableViewSelectionDidChange(this);
    return;
  }
  const QRect target = selectionFrameOfRow(row);
  const bool wasShown = selectionLayer_->isVisible();
  selectionLayer_->show();
  selectionLayer_->lower();
  if (enableAnimation_ && wasShown && slideDurationMs_ > 0) {
    isSelectionMoving_ = true;
    slideChanges_ = changed;
    slide_->stop();
    slide_->setDuration(slideDurationMs_);
    slide_->setStartValue(selectionLayer_->geometry());
    slide_->setEndValue(target);
    slide_->start();
    return;
  }
  selectionLayer_->setGeometry(target);
  finishSlide(changed);
}

QRect VolumesTableView::selectionFrameOfRow(int row) const {
  return selectionFrameForRow(QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row)));
}

bool VolumesTableView::viewportEvent(QEvent* event) {
  const bool handled = QTableWidget::viewportEvent(event);
  if (event->type() == QEvent::Resize) {
    setColumnWidth(0, viewport()->width());
    followSelectedRow();
  }
  return handled;
}

void VolumesTableView::followSelectedRow() {
  // The first selection may come before the table has its width (at
  // start-up it is made before the window is laid out), and a scroll bar
  // may come and go: the highlight keeps the selected row's width.
  const int row = selectedRow();
  if (row < 0 || !selectionLayer_->isVisible()) return;
  if (isSelectionMoving_) {
    slide_->setEndValue(selectionFrameOfRow(row));
  } else {
    selectionLayer_->setGeometry(selectionFrameOfRow(row));
  }
}

bool VolumesTableView::stopSlide() {
  // Stopped, the animation does not report an end of its own.
  slide_->stop();
  isSelectionMoving_ = false;
  return slideChanges_;
}

void VolumesTableView::finishSlide(bool changed) {
  isSelectionMoving_ = false;
  if (!changed) return;
  if (auto delegate = delegate_.lock()) delegate->tableViewSelectionDidChange(this);
  if (auto delegate = selectionDelegate_.lock()) delegate->onTableViewSelectionChanged(this);
}

void VolumesTableView::selectRow(int row, bool animated) {
  enableAnimation_ = animated;
  selectRowIndexes({row});
  enableAnimation_ = true;
}

void VolumesTableView::selectRowOfShownEntry(int row) {
  sameEntry_ = true;
  selectRow(row, false);
  sameEntry_ = false;
}

bool VolumesTableView::listenerHandles(QKeyEvent* event) {
  const auto listener = listener_.lock();
  return listener && listener->processKeyDownWith(event);
}

bool VolumesTableView::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool focusKey = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                          !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (focusKey && listenerHandles(key)) return true;
  }
  return QTableWidget::event(event);
}

void VolumesTableView::keyPressEvent(QKeyEvent* event) {
  if (listener_.expired() || listenerHandles(event)) return;
  QTableWidget::keyPressEvent(event);
}

QModelIndex VolumesTableView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (action != MoveUp && action != MoveDown) return QTableWidget::moveCursor(action, modifiers);
  const int step = action == MoveDown ? 1 : -1;
  const int from = currentSelectedRow_.value_or(currentIndex().isValid() ? currentIndex().row() : -1);
  for (int row = from + step; row >= 0 && row < rowCount(); row += step) {
    const QTableWidgetItem* cell = item(row, 0);
    if (!cell || (cell->flags() & Qt::ItemIsSelectable)) return model()->index(row, 0);
  }
  return currentIndex();
}

void VolumesTableView::mousePressEvent(QMouseEvent* event) {
  const int row = rowAt(event->position().toPoint().y());
  const auto delegate = delegate_.lock();
  if (row >= 0 && delegate && !delegate->shouldTrackCell(this, row)) return;
  QTableWidget::mousePressEvent(event);
}
