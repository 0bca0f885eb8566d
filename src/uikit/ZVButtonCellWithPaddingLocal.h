#pragma once

#include <QFont>
#include <QIcon>
#include <QRectF>

#include "uikit/AttributedString.h"

class QPainter;

// How a checkbox or image button places its image and title: each is drawn
// in the frame its button gives, moved by its own paddings (all 0 unless an
// owner or a subclass sets them), and the title always without font
// smoothing.
class ZVButtonCellWithPaddingLocal {
 public:
  virtual ~ZVButtonCellWithPaddingLocal() = default;

  double imagePaddingLeft() const { return imagePaddingLeft_; }
  void setImagePaddingLeft(double points) { imagePaddingLeft_ = points; }
  double imagePaddingTop() const { return imagePaddingTop_; }
  void setImagePaddingTop(double points) { imagePaddingTop_ = points; }
  double textPaddingLeft() const { return textPaddingLeft_; }
  void setTextPaddingLeft(double points) { textPaddingLeft_ = points; }
  double textPaddingTop() const { return textPaddingTop_; }
  void setTextPaddingTop(double points) { textPaddingTop_ = points; }

  QRectF imageFrame(const QRectF& frame) const { return frame.translated(imagePaddingLeft_, imagePaddingTop_); }
  QRectF titleFrame(const QRectF& frame) const { return frame.translated(textPaddingLeft_, textPaddingTop_); }

  void drawImage(QPainter& painter, const QIcon& image, const QRectF& frame, QIcon::Mode mode = QIcon::Normal,
                 QIcon::State state = QIcon::Off) const;
  // Draws the title in the shifted frame when the painter is painting, and
  // answers that frame either way.
  QRectF drawTitle(QPainter& painter, const AttributedString& title, const QFont& font, const QRectF& frame) const;

 private:
  double imagePaddingLeft_ = 0;
  double imagePaddingTop_ = 0;
  double textPaddingLeft_ = 0;
  double textPaddingTop_ = 0;
};
