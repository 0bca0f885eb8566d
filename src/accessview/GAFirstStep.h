#pragma once

#include "accessview/GAShapeLayer.h"

#include <QPointer>
#include <QWidget>
#include <optional>

#include "accessview/GAImageView.h"
#include "uikit/AttributedTextField.h"

// The first step through the magnifier: the highlighted "Privacy" tab over
// the window's body, whose lower half is a filled shape remade on every
// layout pass.
class GAFirstStep : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kSide = 74;

  explicit GAFirstStep(QWidget* parent = nullptr);

  AttributedTextField* titleLabel() const { return titleLabel_; }
  GAImageView* bgImageView() const { return bgImageView_; }
  const std::optional<GAShapeLayer>& bgViewLayer() const { return bgViewLayer_; }
  void setBgViewLayer(std::optional<GAShapeLayer> layer);

  void updateTitle();
  void updateBackgroundLayer();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QPointer<AttributedTextField> titleLabel_;
  QPointer<GAImageView> bgImageView_;
  std::optional<GAShapeLayer> bgViewLayer_;
};
