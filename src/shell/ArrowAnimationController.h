#pragma once

#include <QWidget>

// The arrow hint beside the right pane's lists: an animated arrow with the
// line "Select an item to review". The pane decides when it shows.
class ArrowAnimationController : public QWidget {
  Q_OBJECT

 public:
  explicit ArrowAnimationController(QWidget* parent = nullptr);
  ~ArrowAnimationController() override;

  bool animated() const { return animated_; }
  // Passes the flag to the arrows on every write, changed or not.
  void setAnimated(bool animated);
  void setDescription(const QString& text);

 private:
  bool animated_ = false;
};
