#pragma once

#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <functional>

class CustomButton;
class QVariantAnimation;

// A disclosure triangle: an inner button, filling the view, that shows the
// image of the collapsed or the expanded state and takes the clicks. A click
// flips the state, runs the action, turns the shown image a quarter turn
// (clockwise towards expanded, back towards collapsed) and then swaps in the
// image of the new state. States set while a click's turn runs are shown
// when it ends.
class ZVCustomDisclosureButton : public QWidget {
  Q_OBJECT

 public:
  // How long a click's quarter turn takes by default.
  static constexpr int kDefaultRotationMilliseconds = 200;

  explicit ZVCustomDisclosureButton(QWidget* parent = nullptr);
  ~ZVCustomDisclosureButton() override;

  CustomButton* btn() const { return btn_; }

  // The control state last set: 1 (on) means expanded.
  int state() const { return mState_; }
  void setState(int state);
  bool isExpanded() const { return isExpanded_; }
  void setIsExpanded(bool expanded);
  bool isUserActionPerforming() const { return isUserActionPerforming_; }

  // The two active images are kept for the owner and never shown.
  void setImagesWithColapsed(const QIcon& colapsed, const QIcon& activeColapsed, const QIcon& expanded,
                             const QIcon& activeExpanded);
  const QIcon& colapsedImg() const { return colapsedImg_; }
  const QIcon& activeCollapsedImg() const { return activeCollapsedImg_; }
  const QIcon& expandedImge() const { return expandedImge_; }
  const QIcon& activeExpandedImg() const { return activeExpandedImg_; }

  // Run after a click has flipped the state, before the turn starts.
  void setAction(std::function<void()> action) { action_ = std::move(action); }

  int rotationMilliseconds() const { return rotationMilliseconds_; }
  void setRotationMilliseconds(int milliseconds) { rotationMilliseconds_ = milliseconds; }

  // The inner button's click.
  void onBtnPressed();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setUp();
  void applyState(bool expanded, bool animated);
  void showImage(const QIcon& image);
  void finishUserAction();

  CustomButton* btn_;
  int mState_ = 0;
  std::function<void()> action_;
  QIcon colapsedImg_;
  QIcon activeCollapsedImg_;
  QIcon expandedImge_;
  QIcon activeExpandedImg_;
  bool isExpanded_ = false;
  bool isUserActionPerforming_ = false;
  int rotationMilliseconds_ = kDefaultRotationMilliseconds;
  QPointer<QVariantAnimation> rotation_;
};
