#pragma once

#include <QPointer>
#include <QVariantAnimation>

#include <QWidget>
#include <functional>
#include "appstyle/SegmentButton.h"

class ColoredView;
class SelectedSegmentView;

// The two-button switch above the right pane's lists: segment 0 the folder
// browser, segment 1 the biggest files. A press slides the selection
// indicator under the pressed button and then reports; a programmatic
// selection jumps and reports at once. Main thread only.
class SegmentController : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSlideDurationMs = 300;
  static constexpr int kHeight = 28;

  explicit SegmentController(QWidget* parent = nullptr);
  ~SegmentController() override;

  // 0 while the outline button is the active one (or none is), else 1.
  int selectedSegment() const;
  void setSelectedSegment(int index);
  void setOnSegmentSelected(std::function<void(int)> handler) { onSegmentSelected_ = std::move(handler); }

  SegmentButton* outlineButton() const { return outlineButton_; }
  SegmentButton* biggestButton() const { return biggestButton_; }
  SegmentButton* activeSegment() const { return activeSegment_; }
  // The action of both buttons.
  void onSegmentPressed(SegmentButton* button);

  ColoredView* backgroundView() const { return backgroundView_; }
  SelectedSegmentView* selectionView() const { return selectionView_; }
  // The indicator's x in this view.
  double selectionLeading() const { return selectionLeading_; }
  // The slide of a press while it runs, else null.
  QVariantAnimation* slideAnimation() const { return slide_; }

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Unmarks the old button, marks the active one and puts the indicator
  // under it at once.
  void updateSelectionMarks(SegmentButton* oldButton);
  void setSelectionLeading(double leading);
  static double leadingUnder(const SegmentButton* button);
  void layoutSubviews();
  // Ends a running slide as if it had run out, so its press still reports.
  void finishRunningSlide();
  void slideFinished(SegmentButton* pressed);

  ColoredView* backgroundView_ = nullptr;
  SelectedSegmentView* selectionView_ = nullptr;
  QPointer<SegmentButton> outlineButton_;
  QPointer<SegmentButton> biggestButton_;
  QPointer<SegmentButton> activeSegment_;
  QPointer<QVariantAnimation> slide_;
  std::function<void()> slideCompletion_;
  double selectionLeading_ = 2;
  std::function<void(int)> onSegmentSelected_;
};
