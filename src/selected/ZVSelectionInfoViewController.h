#pragma once

#include <QBoxLayout>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "appstyle/StyledLineLabel.h"
#include "selected/MultyStrokeBackgroundView.h"
#include "selected/SelectionInfoMode.h"
#include "selected/ZVSelectionInfoUIConfigurator.h"
#include "uikit/AttributedString.h"
#include "uikit/ColoredView.h"

// The view of a selection-info footer: two framed backgrounds side by side
// (the stack), each around a container that holds one footer half, an
// optional separator line above them and a note below them. The distances the configurator sets
// are kept as the constants of named constraints. The view is made and set
// up on the first view() or loadView(), with the configurator set by then.
// It has no parent until a panel takes it; one without a parent is deleted
// with its controller.
class ZVSelectionInfoViewController {
 public:
  ZVSelectionInfoViewController() = default;
  ~ZVSelectionInfoViewController();
  ZVSelectionInfoViewController(const ZVSelectionInfoViewController&) = delete;
  ZVSelectionInfoViewController& operator=(const ZVSelectionInfoViewController&) = delete;

  const std::optional<ZVSelectionInfoUIConfigurator>& configurator() const { return configurator_; }
  void setConfigurator(std::optional<ZVSelectionInfoUIConfigurator> configurator) {
    configurator_ = std::move(configurator);
  }
  bool singleViewMode() const { return singleViewMode_; }
  void setSingleViewMode(bool single) { singleViewMode_ = single; }

  // Makes and sets up the view once; null once a panel that held it has
  // deleted it.
  QWidget* view();
  void loadView();
  bool isViewLoaded() const { return loaded_; }

  MultyStrokeBackgroundView* leftBackground() const { return leftBackground_; }
  MultyStrokeBackgroundView* rightBackground() const { return rightBackground_; }
  QWidget* rightContainerView() const { return rightContainerView_; }
  QWidget* leftContainerView() const { return leftContainerView_; }
  ColoredView* separator() const { return separator_; }
  // The line under the halves; it shows only while it has a text.
  StyledLineLabel* noteLabel() const { return noteLabel_; }
  bool noteShown() const { return noteRow_ && !noteRow_->isHidden(); }
  void setNote(const AttributedString& note);
  QBoxLayout* stackView() const { return stackView_; }

  double leftContainerMinWidth() const { return leftContainerMinWidth_; }
  double rightContainerMinWidth() const { return rightContainerMinWidth_; }
  double separatorLeadingConstraint() const { return separatorLeading_; }
  double separatorTopDistanceConstraint() const { return separatorTop_; }
  double leftCounterTrailingConstraint() const { return leftCounterTrailing_; }
  double rightCounterTrailingConstraint() const { return rightCounterTrailing_; }

  // Puts the halves the mode shows into their containers: 2 both (size
  // left, count right), 1 the count alone on the left, 0 and any other value
  // the size alone on the left. Modes 0 and 1 leave the right container as
  // it is. A half taken out of a container is kept by its own controller.
  void layout(SelectionInfoMode mode, QWidget* sizeView, QWidget* countView);

 private:
  void buildView();
  void viewDidLoad();
  void applySeparator(const ZVSelectionInfoUISeparatorConfigurator& separator);
  void applyLayout(const ZVSelectionInfoUILayoutConfigurator& layout);

  std::optional<ZVSelectionInfoUIConfigurator> configurator_;
  bool singleViewMode_ = false;
  bool loaded_ = false;

  QPointer<QWidget> view_;
  QPointer<MultyStrokeBackgroundView> leftBackground_;
  QPointer<MultyStrokeBackgroundView> rightBackground_;
  QPointer<QWidget> rightContainerView_;
  QPointer<QWidget> leftContainerView_;
  QPointer<ColoredView> separator_;
  QPointer<QBoxLayout> separatorRow_;
  QPointer<QBoxLayout> stackView_;
  QPointer<QWidget> noteRow_;
  QPointer<StyledLineLabel> noteLabel_;
  QPointer<QBoxLayout> leftBackgroundLayout_;
  QPointer<QBoxLayout> rightBackgroundLayout_;
  double leftContainerMinWidth_ = 0;
  double rightContainerMinWidth_ = 0;
  double separatorLeading_ = 0;
  double separatorTop_ = 0;
  double leftCounterTrailing_ = 0;
  double rightCounterTrailing_ = 0;
};
