#pragma once

#include <QWidget>

// A row of the illustration's sections list. It fills itself with the
// selection colour while selected and tells its cells whenever that changes;
// a press asks the table to select it.
class GASectionRowView : public QWidget {
  Q_OBJECT

 public:
  // The identifier rows are known by, made once.
  static const QString& identifier();

  explicit GASectionRowView(QWidget* parent = nullptr);

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);

  // Fills `rect` with the selection colour.
  void drawSelectionInRect(QPainter& painter, const QRect& rect) const;

 signals:
  void pressed();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  bool selected_ = false;
};
