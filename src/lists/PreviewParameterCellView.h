#pragma once

#include <QPointer>
#include <QWidget>

class StyledLineLabel;

// A row of the preview's information table: a label on the left, its value
// on the right.
class PreviewParameterCellView : public QWidget {
  Q_OBJECT

 public:
  static QString identifier() { return QStringLiteral("PreviewParameterCellView"); }

  explicit PreviewParameterCellView(QWidget* parent = nullptr);
  void configure(const QString& name, const QString& value);

  StyledLineLabel* nameLabel() const { return nameLabel_; }
  StyledLineLabel* valueLabel() const { return valueLabel_; }

 private:
  StyledLineLabel* nameLabel_ = nullptr;
  StyledLineLabel* valueLabel_ = nullptr;
};
