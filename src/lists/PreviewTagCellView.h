#pragma once

#include <QPointer>
#include <QWidget>

class StyledLineLabel;
class ZVColoredView;

// A note of the preview's information table, centred on a rounded badge.
class PreviewTagCellView : public QWidget {
  Q_OBJECT

 public:
  static QString identifier() { return QStringLiteral("PreviewTagCellView"); }
  static constexpr double kBadgeCornerRadius = 12;

  explicit PreviewTagCellView(QWidget* parent = nullptr);
  void configure(const QString& text);

  ZVColoredView* container() const { return container_; }
  StyledLineLabel* label() const { return label_; }

 private:
  ZVColoredView* container_ = nullptr;
  StyledLineLabel* label_ = nullptr;
};
