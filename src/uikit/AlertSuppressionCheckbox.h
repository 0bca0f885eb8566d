#pragma once

#include "uikit/AttributedString.h"
#include "uikit/ZVButtonCellWithPaddingLocal.h"

#include <QCheckBox>
#include <QIcon>
#include <optional>

// The alert's do-not-show-again checkbox. Given images and a styled title,
// it draws them itself: the image (the alternate one while ticked) and the
// title beside it; otherwise it looks like a plain checkbox.
class AlertSuppressionCheckbox : public QCheckBox {
  Q_OBJECT

 public:
  explicit AlertSuppressionCheckbox(QWidget* parent = nullptr) : QCheckBox(parent) {}

  const std::optional<AttributedString>& attributedTitle() const { return attributedTitle_; }
  void setAttributedTitle(const AttributedString& title);
  const QIcon& image() const { return image_; }
  void setImage(const QIcon& image);
  const QIcon& alternateImage() const { return alternateImage_; }
  void setAlternateImage(const QIcon& image);

  // Where the image and title go when the box draws itself.
  ZVButtonCellWithPaddingLocal& cell() { return cell_; }
  const ZVButtonCellWithPaddingLocal& cell() const { return cell_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& position) const override;

 private:
  bool drawsItself() const { return attributedTitle_ || !image_.isNull(); }
  QSizeF imageSize() const;

  std::optional<AttributedString> attributedTitle_;
  QIcon image_;
  QIcon alternateImage_;
  ZVButtonCellWithPaddingLocal cell_;
};
