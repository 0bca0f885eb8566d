#pragma once

#include "appstyle/BasicPathComponentCell.h"

#include <QIcon>
#include <QUrl>

// A component cell 1 wider than the plain one, whose title is drawn
// without font smoothing; without a painter to draw in it draws nothing.
// A path control that makes its own cells gives each the address of its
// component and, when it shows icons, an image drawn before the title.
class PathComponentCell : public BasicPathComponentCell {
 public:
  const QUrl& URL() const { return url_; }
  void setURL(const QUrl& url) { url_ = url; }
  const QIcon& image() const { return image_; }
  void setImage(const QIcon& image) { image_ = image; }

  QSizeF cellSizeForBounds(const QRectF& bounds) const override;
  void drawInterior(QPainter& painter, const QRectF& frame, const QWidget* view) const override;

 private:
  // The image's side and the room it takes before the title; 0 without one.
  qreal imageSide(const QRectF& bounds) const;
  qreal imageRoom(const QRectF& bounds) const;

  QUrl url_;
  QIcon image_;
};
