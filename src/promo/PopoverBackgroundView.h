#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

// The fill behind a popover: its whole bounds in `backgroundColor`. Without
// a colour it paints nothing and the popover's own background shows.
class PopoverBackgroundView : public QWidget {
  Q_OBJECT

 public:
  explicit PopoverBackgroundView(QWidget* parent = nullptr);

  const std::optional<QColor>& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::optional<QColor> color);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<QColor> backgroundColor_;
};
