#pragma once

#include <QWidget>

class ArrowAnimationView;
class AttributedTextField;
class QBoxLayout;

// The arrow hint beside the right pane's lists: an animated arrow with the
// line "Select an item to review". The pane decides when it shows. The line
// stands beside the arrows when both fit on one row, else under them; with
// no room for the arrows the hint shows nothing.
class ArrowAnimationController : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kArrowsWidth = 100;
  static constexpr int kArrowsHeight = 37;
  static constexpr int kSpacing = 8;

  explicit ArrowAnimationController(QWidget* parent = nullptr);
  ~ArrowAnimationController() override;

  bool animated() const { return animated_; }
  // Passes the flag to the arrows on every write, changed or not.
  void setAnimated(bool animated);
  void setDescription(const QString& text);

  AttributedTextField* descriptionLabel() const { return descriptionLabel_; }
  ArrowAnimationView* animationView() const { return animationView_; }
  // Whether the line stands beside the arrows (else under them).
  bool isSideBySide() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void arrange();

  QBoxLayout* layout_ = nullptr;
  AttributedTextField* descriptionLabel_ = nullptr;
  ArrowAnimationView* animationView_ = nullptr;
  bool animated_ = false;
};
