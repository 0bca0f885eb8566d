#pragma once

#include <QAbstractButton>
#include <QIcon>

#include "uikit/AttributedString.h"

class ButtonCellWithPadding;
class ButtonPaddingSource;

// A check box with its own unticked and ticked images and a styled title,
// drawn by a padded cell that a subclass owns and hands in; the cell's
// padding also widens the box on both sides of its title.
class PaddedCheckboxButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kImageSide = 16;

  const QIcon& image() const { return image_; }
  void setImage(const QIcon& image);
  const QIcon& alternateImage() const { return alternateImage_; }
  void setAlternateImage(const QIcon& image);
  const AttributedString& attributedTitle() const { return attributedTitle_; }
  void setAttributedTitle(const AttributedString& title);
  const AttributedString& attributedAlternateTitle() const { return attributedAlternateTitle_; }
  void setAttributedAlternateTitle(const AttributedString& title);

  // The image and title side by side, wider by the padding on both sides.
  QSize intrinsicContentSize() const;
  QSize sizeHint() const override { return intrinsicContentSize(); }

 protected:
  // The cell and its padding live as long as the subclass; only their
  // addresses are kept here.
  PaddedCheckboxButton(const ButtonCellWithPadding& cell, const ButtonPaddingSource& padding, QWidget* parent);
  void paintEvent(QPaintEvent* event) override;

 private:
  const ButtonCellWithPadding& cell_;
  const ButtonPaddingSource& padding_;
  QIcon image_;
  QIcon alternateImage_;
  AttributedString attributedTitle_;
  AttributedString attributedAlternateTitle_;
};
