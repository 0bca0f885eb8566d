#pragma once

#include <QRect>
#include <functional>

#include "uikit/ColoredView.h"

class QPainter;

// A separator line: a coloured view whose drawing an owner may take over.
// With a drawing body set, the body alone draws (no background, no border).
class CustomSeparator : public ColoredView {
  Q_OBJECT

 public:
  using DrawBody = std::function<void(QPainter& painter, const QRect& dirtyRect)>;

  explicit CustomSeparator(QWidget* parent = nullptr) : ColoredView(parent) {}

  const DrawBody& customDrawBody() const { return customDrawBody_; }
  void setCustomDrawBody(DrawBody body);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DrawBody customDrawBody_;
};
