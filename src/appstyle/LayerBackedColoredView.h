#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

// A view filled with a colour of its backing layer. The layer exists once the
// view is woken (awakeFromNib()); a colour set before that shows only when it
// is set again.
class LayerBackedColoredView : public QWidget {
  Q_OBJECT

 public:
  explicit LayerBackedColoredView(QWidget* parent = nullptr) : QWidget(parent) {}

  const std::optional<QColor>& color() const { return color_; }
  void setColor(std::optional<QColor> color);

  bool isLayerBacked() const { return layerBacked_; }
  // The colour the layer shows.
  const std::optional<QColor>& layerBackgroundColor() const { return layerBackgroundColor_; }

  virtual void awakeFromNib() { layerBacked_ = true; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QColor> color_;
  bool layerBacked_ = false;
  std::optional<QColor> layerBackgroundColor_;
};
