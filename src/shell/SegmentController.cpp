#include "shell/SegmentController.h"

#include "appstyle/SegmentButton.h"

SegmentController::SegmentController(QWidget* parent)
    : QWidget(parent), outlineButton_(new SegmentButton(this)), biggestButton_(new SegmentButton(this)) {
  activeSegment_ = outlineButton_;
}

SegmentController::~SegmentController() = default;

int SegmentController::selectedSegment() const {
  return activeSegment_ && activeSegment_ != outlineButton_ ? 1 : 0;
}

void SegmentController::setSelectedSegment(int index) {
  if (selectedSegment() == index) return;
  activeSegment_ = index != 0 ? biggestButton_ : outlineButton_;
  if (onSegmentSelected_) onSegmentSelected_(index);
}

void SegmentController::onSegmentPressed(SegmentButton* button) {
  activeSegment_ = button;
  if (onSegmentSelected_) onSegmentSelected_(button == outlineButton_ ? 0 : 1);
}
