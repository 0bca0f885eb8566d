#pragma once

#include <QAbstractButton>
#include <QIcon>

#include "uikit/AttributedString.h"
#include "windows/SupportDialogCheckboxCell.h"

// The support dialog's attach check box: its own unticked and ticked images
// and a styled title, drawn by its padded cell.
class SupportDialogCheckboxButtton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr int kImageSide = 16;

  explicit SupportDialogCheckboxButtton(QWidget* parent = nullptr);

  const SupportDialogCheckboxCell& cellClass() const { return cellClass_; }

  const QIcon& image() const { return image_; }
  void setImage(const QIcon& image);
  const QIcon& alternateImage() const { return alternateImage_; }
  void setAlternateImage(const QIcon& image);
  const AttributedString& attributedTitle() const { return attributedTitle_; }
  void setAttributedTitle(const AttributedString& title);
  const AttributedString& attributedAlternateTitle() const { return attributedAlternateTitle_; }
  void setAttributedAlternateTitle(const AttributedString& title);

  // The image and title side by side, wider by the cell's padding on both
  // sides.
  QSize intrinsicContentSize() const;
  QSize sizeHint() const override { return intrinsicContentSize(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SupportDialogCheckboxCell cellClass_;
  QIcon image_;
  QIcon alternateImage_;
  AttributedString attributedTitle_;
  AttributedString attributedAlternateTitle_;
};
