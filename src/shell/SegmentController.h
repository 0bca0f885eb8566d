#pragma once

#include <QPointer>

#include "appstyle/SegmentButton.h"
#include <QWidget>
#include <functional>

// The two-button switch above the right pane's lists: segment 0 the folder
// browser, segment 1 the biggest files. A press slides the selection
// indicator under the pressed button and then reports; a programmatic
// selection jumps and reports at once. Main thread only.
class SegmentController : public QWidget {
  Q_OBJECT

 public:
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

 private:
  QPointer<SegmentButton> outlineButton_;
  QPointer<SegmentButton> biggestButton_;
  QPointer<SegmentButton> activeSegment_;
  std::function<void(int)> onSegmentSelected_;
};
