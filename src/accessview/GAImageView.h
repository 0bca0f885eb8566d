#pragma once

#include "appstyle/TextAttributes.h"

#include <QIcon>
#include <QWidget>
#include <optional>

// An image view of the illustration: draws its image scaled into its bounds,
// its shape kept and centred, with an optional drop shadow.
class GAImageView : public QWidget {
  Q_OBJECT

 public:
  explicit GAImageView(QWidget* parent = nullptr);

  const QIcon& image() const { return image_; }
  void setImage(const QIcon& image);
  // The shadow's offset is in the design's axes (y up).
  const std::optional<TextShadow>& shadow() const { return shadow_; }
  void setShadow(std::optional<TextShadow> shadow);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QIcon image_;
  std::optional<TextShadow> shadow_;
};
