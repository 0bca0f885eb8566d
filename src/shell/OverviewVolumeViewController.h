#pragma once

#include <QList>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>

#include "lists/ItemParameter.h"

class AttributedTextField;
class MarkupTextStyler;
class QLabel;
class QMouseEvent;
class RightPanelBackgroundView;
class StyledLineLabel;
class TopLevelItem;

// What the right pane shows for a sidebar entry not scanned yet: its icon
// and its name on one line (whole in the name's tool tip when the line cuts
// it short), up to four name/value rows and the start-scanning hint; a
// double click inside the framed area starts the scan. Main thread only.
class OverviewVolumeViewController : public QWidget {
  Q_OBJECT

 public:
  using RowsSource = std::function<QList<ItemParameter>(const TopLevelItem&)>;
  static constexpr int kIconSize = 64;
  static constexpr double kFrameRadius = 8;
  // The frame's and the hint line's distance from the pane's sides.
  static constexpr int kSideMargin = 16;
  // Room under the hint, so that its descenders stay clear of the window's
  // bottom bar however low the window.
  static constexpr int kBottomMargin = 8;

  explicit OverviewVolumeViewController(QWidget* parent = nullptr);
  ~OverviewVolumeViewController() override;

  void setScanAction(std::function<void()> action) { scanAction_ = std::move(action); }
  const std::function<void()>& scanAction() const { return scanAction_; }
  void updateInfo(const std::shared_ptr<TopLevelItem>& entry);

  // Where the rows come from; ItemInformationRows::infoParameters unless
  // replaced.
  void setRowsSource(RowsSource source) { rowsSource_ = std::move(source); }

  RightPanelBackgroundView* volumeInfoContainer() const { return volumeInfoContainer_; }
  QLabel* iconImgView() const { return iconImgView_; }
  StyledLineLabel* topItemNameLabel() const { return topItemNameLabel_; }
  AttributedTextField* infoLabel() const { return infoLabel_; }
  // The rows shown now.
  const QList<ItemParameter>& rows() const { return rows_; }
  // The name and value labels of rows 1 to 4, in order.
  const QList<AttributedTextField*>& pLabels() const { return pLabels_; }
  const QList<AttributedTextField*>& vLabels() const { return vLabels_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void buildLayout();
  void showRows(const QList<ItemParameter>& rows);
  // Shows row `index`'s value on one line of its label, elided when the
  // label is too narrow; an elided value shows whole in the tool tip.
  void fitValue(qsizetype index);
  // Counts the press into the running series of clicks; a press later than
  // the double-click interval, or farther than its distance, starts anew.
  int countClick(const QMouseEvent& event);
  // Runs the scan on the second click of a series inside the framed area.
  void pressed(QMouseEvent* event);

  RightPanelBackgroundView* volumeInfoContainer_ = nullptr;
  QLabel* iconImgView_ = nullptr;
  StyledLineLabel* topItemNameLabel_ = nullptr;
  QList<AttributedTextField*> pLabels_;
  QList<AttributedTextField*> vLabels_;
  QList<ItemParameter> rows_;
  AttributedTextField* infoLabel_ = nullptr;
  std::shared_ptr<MarkupTextStyler> infoStyler_;
  std::function<void()> scanAction_;
  RowsSource rowsSource_;
  int clickCount_ = 0;
  quint64 lastClickTime_ = 0;
  QPoint lastClickPosition_;
};
