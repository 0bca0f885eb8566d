#pragma once

#include <QWidget>
#include <memory>

#include "selected/MultyStrokeLayer.h"

// A view drawn by a MultyStrokeLayer that follows its size: the framed
// background of each half of a selection-info footer. Without a layer it
// draws nothing.
class MultyStrokeBackgroundView : public QWidget {
  Q_OBJECT

 public:
  explicit MultyStrokeBackgroundView(QWidget* parent = nullptr);

  MultyStrokeLayer* layer() const { return layer_.get(); }
  // The layer takes the view's bounds.
  void setLayer(std::unique_ptr<MultyStrokeLayer> layer);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::unique_ptr<MultyStrokeLayer> layer_;
};
