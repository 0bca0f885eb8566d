#pragma once

#include <QWidget>

// The look of one row of the skip list: white with a light grey line along
// the bottom edge, pale blue over the whole row while selected.
class SkipListPathRowView : public QWidget {
  Q_OBJECT

 public:
  static constexpr const char* identifier = "SkipListPathRowView";

  explicit SkipListPathRowView(QWidget* parent = nullptr);

  bool isSelected() const { return selected_; }
  void setSelected(bool selected);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool selected_ = false;
};
