#pragma once

#include <QFont>
#include <QPaintEngine>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <QTransform>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "RecordingPaintDevice.h"

// A paint engine that keeps every text drawn through it: its characters, the
// font it was drawn in and the rectangle it takes in the painted device's
// coordinates. Everything else is dropped. Use it with RecordingPaintDevice.
class DrawnTextEngine : public QPaintEngine {
 public:
  struct Text {
    QString text;
    QFont font;
    QRectF rect;
  };
  std::vector<Text> texts;

  DrawnTextEngine() : QPaintEngine(AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & DirtyTransform) transform_ = state.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF& point, const QTextItem& item) override {
    const QRectF rect(point.x(), point.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    texts.push_back({item.text(), item.font(), transform_.mapRect(rect)});
  }
  Type type() const override { return User; }

 private:
  QTransform transform_;
};

// Every text `widget` and its children draw when rendered at their size.
inline std::vector<DrawnTextEngine::Text> textsDrawnBy(QWidget& widget) {
  RecordingPaintDevice<DrawnTextEngine> device(std::max(1, widget.width()), std::max(1, widget.height()));
  widget.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
  return device.engine.texts;
}
