#pragma once

#include <QRectF>
#include <QWidget>
#include <functional>

class QPainter;

// A tab's image view: it holds no bitmap of its own but asks its drawing
// handler to draw into its bounds each time it paints, so the image follows
// whatever state the handler reads at that moment. Nothing is drawn without a
// handler.
class SignedIconsToolBarIconView : public QWidget {
  Q_OBJECT

 public:
  using DrawingHandler = std::function<void(QPainter& painter, const QRectF& rect)>;

  explicit SignedIconsToolBarIconView(QWidget* parent = nullptr);

  bool hasDrawingHandler() const { return static_cast<bool>(handler_); }
  // Replaces the handler and repaints.
  void setDrawingHandler(DrawingHandler handler);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DrawingHandler handler_;
};
