#pragma once

#include "appstyle/AtomPresenterContainer.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>

// The sliding container: a slide moves frames for half a second. Until a
// slide completes, the view shown before stays the current one; each
// completion takes out whatever is current at that moment and makes its own
// view current. Animations run as children of the host, so the host's
// going away ends them. Main thread only.
class AtomPresenterContainerImpl : public AtomPresenterContainer {
 public:
  explicit AtomPresenterContainerImpl(QWidget* container);
  ~AtomPresenterContainerImpl() override;

  QWidget* container() const { return container_; }
  void setContainer(QWidget* container) { container_ = container; }
  // Weak: a view its owner deletes stops being current.
  QWidget* currentVisibleView() const { return currentVisibleView_; }
  void setCurrentVisibleView(QWidget* view) { currentVisibleView_ = view; }

  // Shows the view at once, filling the host; nothing when it is current
  // and in the host already.
  void present(AtomPresenter& presenter) override;
  // Slides the view in (push) or the current one out (pop); nothing when the
  // view is current, wherever it is.
  void present(AtomPresenter& presenter, AnimationType animation) override;
  // Slides the view out through the top of its parent, takes it out of the
  // parent and then calls `completion`. The current view stays as it is.
  void dismiss(AtomPresenter& presenter, std::function<void()> completion) override;
  QWidget* containerView() const override { return container_; }

  static constexpr int kSlideDurationMs = 500;

 private:
  // Moves `view` to `target` and calls `completion` when it gets there;
  // without a view, calls it from the event loop.
  void slide(QWidget* view, const QRect& target, std::function<void()> completion);
  static void takeOut(QWidget* view);

  QPointer<QWidget> container_;
  QPointer<QWidget> currentVisibleView_;
  // Held weakly by slide completions: they leave the container alone once
  // it is gone.
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};
