#pragma once

#include "appstyle/AnimationType.h"

#include <functional>

class AtomPresenter;
class QWidget;

// Shows one presenter's view at a time inside a host view, at once or with a
// horizontal slide, and slides views away upwards.
class AtomPresenterContainer {
 public:
  virtual ~AtomPresenterContainer() = default;
  virtual void present(AtomPresenter& presenter) = 0;
  virtual void present(AtomPresenter& presenter, AnimationType animation) = 0;
  virtual void dismiss(AtomPresenter& presenter, std::function<void()> completion) = 0;
  virtual QWidget* containerView() const = 0;
};
