#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

class BorderedView;
class QHBoxLayout;

// The usage bar's own view: a row of segments (`segmentsStackView`, laid out
// left to right with a gap between the shown ones) clipped to the bar's
// rounded outline, and a border drawn over them along that outline.
class UniversalDiagramView : public QWidget {
  Q_OBJECT

 public:
  explicit UniversalDiagramView(QWidget* parent = nullptr);

  QWidget* segmentsStackView() const { return segmentsStackView_; }
  QHBoxLayout* segmentsLayout() const { return segmentsLayout_; }

  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  double borderWidth() const;
  void setBorderWidth(double width);
  std::optional<QColor> borderColor() const;
  void setBorderColor(std::optional<QColor> color);
  // Whether the segments are cut to the rounded outline.
  bool masksToBounds() const { return masksToBounds_; }
  void setMasksToBounds(bool masks);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void updateClip();

  QWidget* segmentsStackView_;
  QHBoxLayout* segmentsLayout_;
  BorderedView* border_;
  double cornerRadius_ = 0;
  bool masksToBounds_ = false;
};
