/*
 * Drives an alert's widgets from outside: the object is a QObject and not a widget, and reaches
 * the views through outlets_ to receive their clicks and filter the window's key events. Button
 * actions and the configuration are only stored when set, whereas setting the checkbox action or
 * the link button updates the view and the size at once. The usual order is setConfig(),
 * applyConfig(), then showing window(), which this class leaves to its owner.
 */
#pragma once

#include "uikit/AlertWindowConfig.h"
#include "uikit/AlertWindowLayoutSize.h"
#include "uikit/ZVAlertWindow.h"
#include "uikit/ZVCustomAlertWindowLayout.h"

#include <QObject>
#include <memory>

class ZVAlertsControllerDelegate;

// The older alert window, set up by one AlertWindowConfig instead of by the
// alert facade. Each button runs its own action after telling the weakly
// held controller that the alert is done; the window never closes itself.
// It shares the alert window's views, with OK the rightmost button, Cancel
// beside it and the third button leftmost, and takes one of four fixed
// sizes (AlertWindowLayoutSize) by what it shows.
class ZVAlertWindowImpl : public QObject, public ZVAlertWindow {
  Q_OBJECT

 public:
  // Already applies the default-constructed configuration, so a real one needs setConfig()
  // followed by applyConfig().
  ZVAlertWindowImpl();
  ~ZVAlertWindowImpl() override;

  AttributedTextField* m_alertTitleField() const { return outlets_.messageTextLabel; }
  AttributedTextField* m_alertSubtitleField() const { return outlets_.informativeTextLabel; }
  // The layout counts its buttons from the left and this class from the right: firstButton() is
  // the outlet thirdButton, and thirdButton() is the outlet firstButton.
  HoverCustomButton* firstButton() const { return outlets_.thirdButton; }
  HoverCustomButton* secondButton() const { return outlets_.secondButton; }
  HoverCustomButton* thirdButton() const { return outlets_.firstButton; }
  QCheckBox* m_checkboxButton() const;
  QLabel* alertIcon() const { return outlets_.iconImageView; }
  CustomButton* readMoreButton() const { return outlets_.readMoreButton; }
  LayoutConstraint* checkboxTopConstraint() const { return outlets_.checkboxTopConstraint; }
  LayoutConstraint* checkboxBottomConstraint() const { return outlets_.checkboxBottomConstraint; }
  LayoutConstraint* iconLeftConstraint() const { return outlets_.iconLeftConstraint; }
  LayoutConstraint* iconTopConstraint() const { return outlets_.iconTopConstraint; }
  LayoutConstraint* iconWidthConstraint() const { return outlets_.iconWidthConstraint; }
  LayoutConstraint* iconHeightConstraint() const { return outlets_.iconHeightConstraint; }
  LayoutConstraint* titleTopConstraint() const { return outlets_.titleTopConstraint; }
  LayoutConstraint* textTopConstraint() const { return outlets_.textTopConstraint; }
  LayoutConstraint* textLeftConstraint() const { return outlets_.textLeftConstraint; }
  // The rightmost button is the outlet thirdButton, so this is the width of OK. layout() gives it
  // the full button width even when OK is not configured.
  LayoutConstraint* mostRightButtonWidthConstraint() const { return outlets_.thirdButtonWidthLayoutConstraint; }
  QWidget* backgroundContainerView() const { return outlets_.backgroundContainerView; }
  QWidget* backgroundView() const { return backgroundView_; }

  // Return presses OK only when this is on.
  bool closeByPressingEnter() const { return closeByPressingEnter_; }
  void setCloseByPressingEnter(bool close) { closeByPressingEnter_ = close; }
  // Null when no controller was set or when it has been destroyed.
  std::shared_ptr<ZVAlertsControllerDelegate> controller() const { return controller_.lock(); }
  void setController(std::weak_ptr<ZVAlertsControllerDelegate> controller) { controller_ = std::move(controller); }
  bool isReadMoreButtonPresent() const { return isReadMoreButtonPresent_; }
  const AlertWindowConfig& config() const { return config_; }
  // Shows nothing by itself; applyConfig() does that. Until then the views are out of step,
  // because layout() and the checkbox setter already read the new configuration while the texts
  // and buttons still show the old one.
  void setConfig(AlertWindowConfig config) { config_ = std::move(config); }
  const Action& thirdButtonAction() const { return thirdButtonAction_; }
  // Not part of ZVAlertWindow, so an owner that uses the third button needs this concrete type.
  void setThirdButtonAction(Action action) { thirdButtonAction_ = std::move(action); }
  const Action& infoButtonAction() const { return infoButtonAction_; }
  AlertWindowLayoutSize layoutSize() const { return layoutSize_; }

  // ZVAlertWindow
  QWidget* window() const override { return outlets_.window; }
  const Action& firstButtonAction() const override { return firstButtonAction_; }
  void setFirstButtonAction(Action action) override { firstButtonAction_ = std::move(action); }
  const Action& secondButtonAction() const override { return secondButtonAction_; }
  void setSecondButtonAction(Action action) override { secondButtonAction_ = std::move(action); }
  const Action& escAction() const override { return escAction_; }
  void setEscAction(Action action) override { escAction_ = std::move(action); }
  const CheckboxAction& checkboxActionWithUserDesision() const override { return checkboxAction_; }
  void setCheckboxActionWithUserDesision(CheckboxAction action) override;
  void setReadMore(std::optional<QString> title, Action action) override;

  // Shows the configuration: icon, texts, window preparation, background,
  // buttons and size.
  void applyConfig();
  // Works from stored state only, so it has to run after a change to the configured buttons, the
  // checkbox's visibility or isReadMoreButtonPresent_.
  void layout();

  // These do all the work of a press, so calling one directly equals a click; the key handling
  // relies on that.
  void okButtonPressed();
  void cancelButtonPressed();
  void thirdButtonPressed();
  void escPressed();
  void readMoreButtonSelector();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractButton* control(AlertWindowButtonType type) const;
  bool showsCheckbox() const;
  void setBackgroundView(QWidget* view);
  void configureButtons();
  void applyCheckbox();
  void reportCheckbox(bool userDecision) const;
  void tellController();

  ZVCustomAlertWindowOutlets outlets_;
  bool closeByPressingEnter_ = false;
  std::weak_ptr<ZVAlertsControllerDelegate> controller_;
  // What layout() goes by in place of the link button's visibility, which needs only a title.
  bool isReadMoreButtonPresent_ = false;
  AlertWindowConfig config_;
  Action firstButtonAction_;
  Action secondButtonAction_;
  Action thirdButtonAction_;
  Action infoButtonAction_;
  Action escAction_;
  CheckboxAction checkboxAction_;
  AlertWindowLayoutSize layoutSize_ = AlertWindowLayoutSize::standard;
  // A QPointer, so it turns null if the view is destroyed elsewhere, for instance together with
  // its parent widget.
  QPointer<QWidget> backgroundView_;
};
