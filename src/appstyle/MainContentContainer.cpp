/*
 * Slides one controller's view over the container and back out. Presenting takes the view in as a
 * child, notes the keyboard focus and animates the view down to y 0; dismissing restores content
 * and focus first, then animates it up and lets go of view and controller. Both use slide(), which
 * keeps at most one current animation and runs the caller's last step when it ends.
 */
#include "appstyle/MainContentContainer.h"

#include "appstyle/PresentableAsSheetController.h"

#include <QEasingCurve>
#include <QResizeEvent>
#include <QVariantAnimation>

MainContentContainer::MainContentContainer(QWidget* parent) : QWidget(parent) {}

MainContentContainer::~MainContentContainer() {
  // The controller keeps its view; it must not go down with the container.
  if (sheetView_) sheetView_->setParent(nullptr);
}

// Goes through the virtual present(), so a subclass that overrides that one is reached both ways.
void MainContentContainer::presentAsSheet(std::shared_ptr<PresentableAsSheetController> controller,
                                          std::function<void()> completion) {
  present(std::move(controller), std::move(completion));
}

void MainContentContainer::present(std::shared_ptr<PresentableAsSheetController> controller,
                                   std::function<void()> completion) {
  // Without a controller or a view nothing changes, and the completion is neither kept nor called.
  if (!controller) return;
  QWidget* view = controller->view();
  if (!view) return;
  controller->setContainer(this);
  sheetController_ = std::move(controller);
  completion_ = std::move(completion);
  sheetView_ = view;
  view->setParent(this);
  // Just above the top edge, as large as the container.
  view->setGeometry(0, -height(), width(), height());
  // Reparenting hides a widget, so it has to be shown explicitly.
  view->show();
  view->raise();
  // Must be read before the sheet takes the focus, or dismiss() would return the focus to the
  // sheet.
  focusBeforeSheet_ = window()->focusWidget();
  view->setFocus(Qt::OtherFocusReason);
  slide(view, 0, [this] {
    if (contentView_) contentView_->hide();
  });
}

void MainContentContainer::dismiss() {
  if (!sheetController_) return;
  // The content comes back before the focus test below, because a widget inside hidden content
  // does not count as visible.
  if (contentView_) contentView_->show();
  if (focusBeforeSheet_ && focusBeforeSheet_->isVisible()) focusBeforeSheet_->setFocus(Qt::OtherFocusReason);
  focusBeforeSheet_ = nullptr;
  QWidget* view = sheetView_;
  if (!view) return;
  slide(view, -view->height(), [this, view] {
    view->hide();
    view->setParent(nullptr);
    if (sheetView_ == view) sheetView_ = nullptr;
    // The view is not touched after this, since dropping the controller may end its life too. The
    // completion is moved out before the call, so it can present another sheet without its new
    // completion being overwritten.
    sheetController_.reset();
    std::function<void()> completion = std::move(completion_);
    completion_ = nullptr;
    if (completion) completion();
  });
}

void MainContentContainer::slide(QWidget* view, int toY, std::function<void()> finished) {
  // The replaced slide's last step never runs. A sheet dismissed while still coming down therefore
  // does not hide the content afterwards.
  if (slide_) {
    // A new slide takes over from where the running one stands.
    slide_->disconnect(this);
    slide_->stop();
    slide_->deleteLater();
  }
  auto* animation = new QVariantAnimation(this);
  slide_ = animation;
  animation->setStartValue(view->y());
  animation->setEndValue(toY);
  animation->setDuration(static_cast<int>(slideDuration_.count()));
  animation->setEasingCurve(QEasingCurve::InOutQuad);
  QPointer<QWidget> target = view;
  connect(animation, &QVariantAnimation::valueChanged, this, [target](const QVariant& value) {
    if (target) target->move(target->x(), value.toInt());
  });
  connect(animation, &QVariantAnimation::finished, this, [this, animation, target, toY, finished] {
    if (target) target->move(target->x(), toY);
    // Cleared before the last step runs, so isSliding() is already false there and a new slide can
    // start from it.
    if (slide_ == animation) slide_ = nullptr;
    animation->deleteLater();
    finished();
  });
  animation->start();
}

void MainContentContainer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!sheetView_) return;
  // Shown, the sheet covers the container; hidden above it, it stays just
  // above the top edge.
  const bool above = sheetView_->y() < 0 && !isSliding();
  sheetView_->resize(event->size());
  // At a new height of 600 the sheet rests at y -600. During a slide the position is left to the
  // animation.
  if (above) sheetView_->move(sheetView_->x(), -event->size().height());
}
