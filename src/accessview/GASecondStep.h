#pragma once

#include <QPointer>
#include <QWidget>

#include "accessview/GAImageView.h"
#include "uikit/AttributedTextField.h"

// The second step through the magnifier: the lock and, beside it, the
// start of "Click the lock to make changes".
class GASecondStep : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSide = 120;

  explicit GASecondStep(QWidget* parent = nullptr);

  AttributedTextField* titleLabel() const { return titleLabel_; }
  GAImageView* bgImageView() const { return bgImageView_; }

  void updateTitle();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPointer<AttributedTextField> titleLabel_;
  QPointer<GAImageView> bgImageView_;
};
