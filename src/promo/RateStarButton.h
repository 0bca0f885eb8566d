#pragma once

#include <QAbstractButton>
#include <QPointer>

#include "promo/RateDialogView.h"

// One star of the rate dialog: a button that shows only its image and tells
// its dialog view when the pointer enters or leaves it.
class RateStarButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kSide = 40;

  explicit RateStarButton(QWidget* parent = nullptr);

  RateDialogView* rateDialog() const { return m_pRateDialog; }
  void setRateDialog(RateDialogView* view) { m_pRateDialog = view; }

  QSize sizeHint() const override { return QSize(kSide, kSide); }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<RateDialogView> m_pRateDialog;
};
