/*
 * Joins the abstract alert interface with QObject, so that one object answers callers and can also
 * receive signals from the alert's widgets. The widgets and constraints sit in one struct of
 * guarded pointers, while the look, titles, main button, link action and completion are plain
 * fields beside it. The inline setters only store their value and touch no widget. The widget
 * accessors read the guarded pointers, so they give null once a widget has been destroyed.
 */
#pragma once

#include "uikit/ZVCustomAlertWindow.h"
#include "uikit/ZVCustomAlertWindowConfig.h"
#include "uikit/ZVCustomAlertWindowLayout.h"

#include <QObject>

class HoverCustomButton;

// The window controller behind every alert: it builds the alert window
// (ZVCustomAlertWindowLayout), styles it from one look
// (ZVCustomAlertWindowConfig), sizes it to its words, 642 by 172 (176 with
// the checkbox) at least, and reports the pressed response button. Escape
// presses the button titled "Cancel", else the last titled one; Return (or
// Enter) presses the main button.
class ZVCustomAlertWindowImpl : public QObject, public ZVCustomAlertWindow {
  Q_OBJECT

 public:
  ZVCustomAlertWindowImpl();
  ~ZVCustomAlertWindowImpl() override;

  // The reference stays good as long as the controller lives, but the pointers inside it can turn
  // null one by one as their widgets are destroyed.
  const ZVCustomAlertWindowOutlets& outlets() const { return outlets_; }
  AttributedTextField* messageTextLabel() const { return outlets_.messageTextLabel; }
  AttributedTextField* informativeTextLabel() const { return outlets_.informativeTextLabel; }
  HoverCustomButton* firstButton() const { return outlets_.firstButton; }
  HoverCustomButton* secondButton() const { return outlets_.secondButton; }
  HoverCustomButton* thirdButton() const { return outlets_.thirdButton; }
  // This and returnButton() are the hidden, zero-sized buttons the layout makes, not two of the
  // response buttons on show.
  QAbstractButton* escButton() const { return outlets_.escButton; }
  QAbstractButton* returnButton() const { return outlets_.returnButton; }
  QLabel* iconImageView() const { return outlets_.iconImageView; }
  CustomButton* readMoreButton() const { return outlets_.readMoreButton; }
  QWidget* backgroundContainerView() const { return outlets_.backgroundContainerView; }

  const ZVCustomAlertWindowConfig& config() const { return config_; }
  const QStringList& buttons() const { return buttons_; }
  // Stores the titles only: a button widget does not change its title through this call.
  void setButtons(const QStringList& buttons) { buttons_ = buttons; }
  ZVAlertButtonType::Response mainButtonTypeIndex() const { return mainButtonTypeIndex_; }
  void setMainButtonTypeIndex(ZVAlertButtonType::Response index) { mainButtonTypeIndex_ = index; }
  QWidget* backgroundView() const { return backgroundView_; }
  // Owned here: a replaced view is destroyed.
  void setBackgroundView(QWidget* view);
  double width() const { return width_; }

  // ZVCustomAlertWindow
  QWidget* window() const override { return outlets_.window; }
  QCheckBox* suppressionButton() const override;
  bool showsSuppressionButton() const override { return showsSuppressionButton_; }
  void setShowsSuppressionButton(bool shows) override;
  const std::optional<QString>& linkButtonTitle() const override { return linkButtonTitle_; }
  void setLinkButtonTitle(std::optional<QString> title) override;
  const std::function<void()>& linkButtonAction() const override { return linkButtonAction_; }
  void setLinkButtonAction(std::function<void()> action) override { linkButtonAction_ = std::move(action); }
  void apply(const ZVCustomAlertWindowConfig& config) override;
  void setup(const QString& messageText, const QString& informativeText, const QStringList& buttons,
             ZVAlertButtonType::Response mainButton) override;
  void setup(const QString& messageText, const AttributedString& attributedInformativeText,
             const QStringList& buttons, ZVAlertButtonType::Response mainButton) override;
  const Completion& completion() const override { return completion_; }
  // The old callback, with whatever it captured, is released when the new one is moved in.
  void setCompletion(Completion completion) override { completion_ = std::move(completion); }
  void setWidth(double width) override;
  const QIcon& icon() const override { return icon_; }
  void setIcon(const QIcon& icon) override;
  void close() override;

  void layout();
  void setWindowSize(double width, double height);
  void buttonPressed(QObject* sender);
  void handle(ZVAlertButtonType type);
  void escapePressed();
  // The result can be empty, so it has to be checked before it is used.
  std::optional<ZVAlertButtonType> buttonType(QObject* sender) const;
  void configureButtons();
  void applyControlStyles();

 protected:
  // Qt calls this for objects that have this controller installed as their event filter; returning
  // true keeps the event from the watched object.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HoverCustomButton* responseButton(ZVAlertButtonType::Response response) const;
  // The layout makes one width constraint for each response button with a constant of 0, so a
  // button has no width until that constant is raised.
  LayoutConstraint* widthConstraint(ZVAlertButtonType::Response response) const;
  double fitButtonsToTitles() const;
  double bottomRowLeftPart() const;
  double layOutBottomRow();
  double heightForTexts(double width);
  QRect availableArea() const;
  void connectActions();

  // These pointers guard but do not own: dropping the struct deletes no widget. The window is made
  // without a parent, so it needs an explicit deletion, and its child views go with it.
  ZVCustomAlertWindowOutlets outlets_;
  Completion completion_;
  // Starts as the empty look, so config() can be read before any look has been applied.
  ZVCustomAlertWindowConfig config_ = ZVCustomAlertWindowConfig::empty();
  QIcon icon_;
  QStringList buttons_;
  ZVAlertButtonType::Response mainButtonTypeIndex_ = ZVAlertButtonType::Response::first;
  bool showsSuppressionButton_ = false;
  std::optional<QString> linkButtonTitle_;
  std::function<void()> linkButtonAction_;
  // A QPointer never deletes its target, so destroying a replaced view takes a separate step.
  QPointer<QWidget> backgroundView_;
  // Starts at the same width the layout gives a new window.
  double width_ = 642;
};
