/*
 * Keeps one of two buttons active and places an indicator under it. A press marks its button and
 * starts a slide; only the end of the slide changes activeSegment_ and calls the handler, while
 * setSelectedSegment() does both at once. A press during a slide first completes the earlier one,
 * so that one is reported before the new slide begins. The running animation, its pending
 * completion and the indicator's x are shared between these steps.
 */
#include "shell/SegmentController.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/SegmentButton.h"
#include "lists/NoScannedVolumeViewControllerLocalizable.h"
#include "shell/SelectedSegmentView.h"
#include "uikit/ColoredView.h"

#include <QEasingCurve>
#include <algorithm>

namespace {

// The indicator sits 2 inside the pressed button's frame.
constexpr double kIndicatorInset = 2;

QEasingCurve easeInEaseOut() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  // The curve runs from (0, 0) to (1, 1); these control points make it start and end slowly.
  curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
  return curve;
}

}  // namespace

SegmentController::SegmentController(QWidget* parent)
    : QWidget(parent),
      backgroundView_(new ColoredView(this)),
      selectionView_(new SelectedSegmentView(this)),
      outlineButton_(new SegmentButton(this)),
      biggestButton_(new SegmentButton(this)) {
  backgroundView_->setBorderColor(nsColor(FigmaColor::other_stroke1));
  backgroundView_->setBorderWidth(0.5);
  backgroundView_->setCornerRadius(14);
  backgroundView_->setAttribute(Qt::WA_TransparentForMouseEvents);
  outlineButton_->setTitle(NoScannedVolumeViewControllerLocalizable::foldersOutlineSegmentTitle());
  biggestButton_->setTitle(NoScannedVolumeViewControllerLocalizable::biggestSegmentTitle());
  for (SegmentButton* button : {outlineButton_.data(), biggestButton_.data()}) {
    button->awakeFromNib();
    // The button is captured by value, since the loop variable is gone when a click arrives.
    connect(button, &QAbstractButton::clicked, this, [this, button] { onSegmentPressed(button); });
  }
  setFixedHeight(kHeight);
  // The buttons need their frames before updateSelectionMarks() reads the active one's x.
  layoutSubviews();
  activeSegment_ = outlineButton_;
  updateSelectionMarks(nullptr);
}

SegmentController::~SegmentController() = default;

int SegmentController::selectedSegment() const {
  return activeSegment_ && activeSegment_ != outlineButton_ ? 1 : 0;
}

void SegmentController::setSelectedSegment(int index) {
  // Selecting the segment that is already active returns here and reports nothing.
  if (selectedSegment() == index) return;
  SegmentButton* old = activeSegment_;
  activeSegment_ = index != 0 ? biggestButton_ : outlineButton_;
  updateSelectionMarks(old);
  if (onSegmentSelected_) onSegmentSelected_(index);
}

void SegmentController::onSegmentPressed(SegmentButton* button) {
  if (!button) return;
  // Read before the earlier slide is finished, because finishing it puts the indicator under that
  // slide's button. Starting from the saved x lets the new slide go on from where the indicator
  // was seen.
  const double from = selectionLeading_;
  finishRunningSlide();
  if (activeSegment_) activeSegment_->setIsSelected(false);
  button->setIsSelected(true);

  auto* slide = new QVariantAnimation(this);
  slide->setDuration(kSlideDurationMs);
  slide->setEasingCurve(easeInEaseOut());
  slide->setStartValue(from);
  // In a switch 200 wide the biggest button starts at 100, so a slide from the outline button runs
  // from 2 to 102.
  slide->setEndValue(leadingUnder(button));
  connect(slide, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { setSelectionLeading(value.toDouble()); });
  // A button destroyed during the slide reaches slideFinished() as null instead of as a dangling
  // pointer.
  QPointer<SegmentButton> pressed(button);
  slideCompletion_ = [this, pressed] { slideFinished(pressed); };
  connect(slide, &QAbstractAnimation::finished, this, [this] {
    slide_ = nullptr;
    // The member is emptied before the call, so a completion runs once and a handler that starts
    // another press can store a new one.
    if (auto completion = std::exchange(slideCompletion_, nullptr)) completion();
  });
  slide_ = slide;
  setSelectionLeading(from);
  slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void SegmentController::finishRunningSlide() {
  if (!slide_) return;
  // Stopping deletes the animation without a finished signal: run the press's
  // completion here, as a replaced animation would.
  QVariantAnimation* running = std::exchange(slide_, nullptr);
  running->stop();
  if (auto completion = std::exchange(slideCompletion_, nullptr)) completion();
}

void SegmentController::slideFinished(SegmentButton* pressed) {
  SegmentButton* old = activeSegment_;
  activeSegment_ = pressed;
  updateSelectionMarks(old);
  // Called last, so a handler that asks for selectedSegment() gets the new value.
  if (onSegmentSelected_) onSegmentSelected_(outlineButton_ && pressed == outlineButton_ ? 0 : 1);
}

void SegmentController::updateSelectionMarks(SegmentButton* oldButton) {
  if (oldButton) oldButton->setIsSelected(false);
  if (!activeSegment_) return;
  activeSegment_->setIsSelected(true);
  setSelectionLeading(leadingUnder(activeSegment_));
}

double SegmentController::leadingUnder(const SegmentButton* button) { return button->x() + kIndicatorInset; }

void SegmentController::setSelectionLeading(double leading) {
  selectionLeading_ = leading;
  if (!selectionView_ || !outlineButton_) return;
  const QRect buttonFrame = outlineButton_->geometry();
  // Only x varies; the rest comes from the outline button. A button of 100 by 28 gives a plate of
  // 96 by 24 at y 2, and the lower bound of 0 keeps a very small button from giving a negative
  // size.
  selectionView_->setGeometry(qRound(leading), buttonFrame.y() + int(kIndicatorInset),
                              std::max(0, buttonFrame.width() - 2 * int(kIndicatorInset)),
                              std::max(0, buttonFrame.height() - 2 * int(kIndicatorInset)));
}

QSize SegmentController::sizeHint() const {
  // Both halves take the wider title plus 16: titles of 60 and 80 give 96 each, 192 in all.
  const int buttonWidth = std::max(outlineButton_->sizeHint().width(), biggestButton_->sizeHint().width()) + 16;
  return {2 * buttonWidth, kHeight};
}

void SegmentController::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutSubviews();
  // During a slide the animation keeps control of x, and slideFinished() then places the indicator
  // by the button's current frame.
  if (!slide_ && activeSegment_) setSelectionLeading(leadingUnder(activeSegment_));
}

void SegmentController::layoutSubviews() {
  backgroundView_->setGeometry(rect());
  const int half = width() / 2;
  outlineButton_->setGeometry(0, 0, half, height());
  // The right button takes the odd pixel: a width of 201 splits into 100 and 101.
  biggestButton_->setGeometry(half, 0, width() - half, height());
  // The x stays the same, but the call gives the plate the size of the new button frame.
  setSelectionLeading(selectionLeading_);
}
