/*
 * Fills the alert's views from one AlertWindowConfig and turns clicks and keys into the owner's
 * actions. applyConfig() pushes icon, texts, background and buttons into the views and ends in
 * layout(), which picks the window size; the checkbox and link button setters refresh their own
 * control and then call layout() too. OK, Cancel and Escape follow one order: report a ticked
 * checkbox, tell the controller, run the action. The third button skips the checkbox report, and
 * the link button runs only its action.
 */
#include "uikit/ZVAlertWindowImpl.h"

#include "uikit/AlertSuppressionCheckbox.h"
#include "uikit/AttributedTextField.h"
#include "uikit/HoverCustomButton.h"
#include "uikit/LayoutConstraint.h"
#include "uikit/ViewPinning.h"
#include "uikit/ZVAlertsControllerDelegate.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

using Type = AlertWindowButtonType;

// These stay the same whichever size is chosen; what varies comes from AlertWindowLayoutMetrics.
// kAlertIconSide is only the size of the pixmap asked for, while the icon's frame follows the
// metrics.
constexpr double kButtonWidth = 112;
constexpr double kCheckboxSpace = 20;
constexpr double kAlertTextLeft = 18;
constexpr int kAlertIconSide = 88;

}  // namespace

ZVAlertWindowImpl::ZVAlertWindowImpl() : outlets_(ZVCustomAlertWindowLayout::load()) {
  // A button that the layout lacks is null and stays unconnected. Escape arrives both through its
  // button and through eventFilter(), and both ways end in escPressed().
  const std::pair<QAbstractButton*, void (ZVAlertWindowImpl::*)()> actions[] = {
      {firstButton(), &ZVAlertWindowImpl::okButtonPressed},
      {secondButton(), &ZVAlertWindowImpl::cancelButtonPressed},
      {thirdButton(), &ZVAlertWindowImpl::thirdButtonPressed},
      {outlets_.escButton, &ZVAlertWindowImpl::escPressed},
      {readMoreButton(), &ZVAlertWindowImpl::readMoreButtonSelector}};
  for (const auto& [button, action] : actions) {
    if (button) connect(button, &QAbstractButton::clicked, this, action);
  }
  if (outlets_.window) outlets_.window->installEventFilter(this);
  applyConfig();
}

// The child widgets go with the window, so pointers obtained from window() or the button getters
// must not be used after this.
ZVAlertWindowImpl::~ZVAlertWindowImpl() {
  delete outlets_.window.data();
}

QCheckBox* ZVAlertWindowImpl::m_checkboxButton() const {
  return outlets_.suppressionButton;
}

QAbstractButton* ZVAlertWindowImpl::control(Type type) const {
  switch (type) {
    case Type::m_okButton:
      return firstButton();
    case Type::m_cancelButton:
      return secondButton();
    case Type::thirdButton:
      return thirdButton();
    case Type::m_checkboxButton:
      return m_checkboxButton();
    case Type::readMoreButton:
      return readMoreButton();
  }
  return nullptr;
}

// Needs both a look and someone to tell: a checkboxConfig without an action, or an action without
// a checkboxConfig, keeps the checkbox hidden.
bool ZVAlertWindowImpl::showsCheckbox() const {
  return config_.styleConfig.checkboxConfig.has_value() && static_cast<bool>(checkboxAction_);
}

void ZVAlertWindowImpl::applyConfig() {
  if (QLabel* icon = alertIcon()) {
    const QIcon shown = config_.icon.isNull() ? QApplication::windowIcon() : config_.icon;
    icon->setPixmap(shown.pixmap(QSize(kAlertIconSide, kAlertIconSide)));
  }
  if (m_alertTitleField()) m_alertTitleField()->setAttributedStringValue(config_.title);
  if (m_alertSubtitleField()) m_alertSubtitleField()->setAttributedStringValue(config_.text);
  if (outlets_.window && config_.styleConfig.backgroundConfigBlock) {
    config_.styleConfig.backgroundConfigBlock(*outlets_.window);
  }
  setBackgroundView(config_.styleConfig.backgroundView);
  configureButtons();
  layout();
}

// Owned here once installed: a replaced view is destroyed.
void ZVAlertWindowImpl::setBackgroundView(QWidget* view) {
  ViewPinning::replaceInstalledView(backgroundView_, view, outlets_.backgroundContainerView.data());
}

// The checkbox follows its own rule (applyCheckbox), whatever its entry
// among the buttons says.
void ZVAlertWindowImpl::configureButtons() {
  for (Type type : AlertWindowButtonTypes::allCases) {
    // Starting with everything hidden keeps a button of the previous configuration from staying
    // visible when the new one leaves it out.
    if (QAbstractButton* button = control(type)) button->hide();
  }
  for (const auto& [type, look] : config_.styleConfig.buttonsConfig) {
    if (type == Type::m_checkboxButton) continue;
    auto* button = qobject_cast<CustomButton*>(control(type));
    if (!button) continue;
    button->setTitle(look.title.value_or(QString()));
    // Without a style or an image set, the button is left with what an earlier configuration gave
    // it.
    if (look.style) button->apply(*look.style);
    auto* hover = qobject_cast<HoverCustomButton*>(button);
    if (hover && look.imagesSet) hover->set(*look.imagesSet);
    if (type == Type::readMoreButton) button->setUseCursor(QCursor(Qt::PointingHandCursor));
    button->show();
  }
  applyCheckbox();
}

// Changes only the checkbox itself. The caller has to run layout() afterwards, since the window
// size depends on showsCheckbox().
void ZVAlertWindowImpl::applyCheckbox() {
  auto* checkbox = qobject_cast<AlertSuppressionCheckbox*>(m_checkboxButton());
  if (!checkbox) return;
  checkbox->setVisible(showsCheckbox());
  if (!showsCheckbox()) return;
  const AlertWindowCheckboxConfig& look = *config_.styleConfig.checkboxConfig;
  checkbox->setAttributedTitle(look.titleWithAttr);
  checkbox->setImage(look.image);
  checkbox->setAlternateImage(look.alternateImage);
}

void ZVAlertWindowImpl::setCheckboxActionWithUserDesision(CheckboxAction action) {
  checkboxAction_ = std::move(action);
  applyCheckbox();
  layout();
}

void ZVAlertWindowImpl::setReadMore(std::optional<QString> title, Action action) {
  infoButtonAction_ = std::move(action);
  // Tests the member because the parameter has been moved from. A title without an action shows
  // the button, yet the size is chosen as if there were none.
  isReadMoreButtonPresent_ = title.has_value() && static_cast<bool>(infoButtonAction_);
  if (CustomButton* button = readMoreButton()) {
    button->setTitle(title.value_or(QString()));
    button->setVisible(title.has_value());
  }
  layout();
}

void ZVAlertWindowImpl::layout() {
  const auto& buttons = config_.styleConfig.buttonsConfig;
  // The second argument means OK without Cancel; the third button plays no part in it. With OK and
  // Cancel configured and no third button it is false, and the widths set below are 112, 112 and
  // 0.
  layoutSize_ = AlertWindowLayoutSizes::choose(
      showsCheckbox(), buttons.contains(Type::m_okButton) && !buttons.contains(Type::m_cancelButton),
      isReadMoreButtonPresent_);
  const AlertWindowLayoutMetrics metrics = AlertWindowLayoutSizes::metrics(layoutSize_);
  LayoutConstraint::setConstantOf(mostRightButtonWidthConstraint(), kButtonWidth);
  // The other two keep a button's width while shown and take no room hidden.
  LayoutConstraint::setConstantOf(outlets_.secondButtonWidthLayoutConstraint, buttons.contains(Type::m_cancelButton) ? kButtonWidth : 0);
  LayoutConstraint::setConstantOf(outlets_.firstButtonWidthLayoutConstraint, buttons.contains(Type::thirdButton) ? kButtonWidth : 0);
  // The layout keeps the space above the checkbox negated.
  LayoutConstraint::setConstantOf(checkboxTopConstraint(), -kCheckboxSpace);
  LayoutConstraint::setConstantOf(checkboxBottomConstraint(), kCheckboxSpace);
  LayoutConstraint::setConstantOf(textLeftConstraint(), kAlertTextLeft);
  // Follows the chosen size rather than showsCheckbox(), so the checkbox is disabled in any size
  // other than withCheckbox.
  if (m_checkboxButton()) m_checkboxButton()->setEnabled(layoutSize_ == AlertWindowLayoutSize::withCheckbox);
  LayoutConstraint::setConstantOf(iconLeftConstraint(), metrics.iconLeft);
  LayoutConstraint::setConstantOf(iconTopConstraint(), metrics.iconTop);
  LayoutConstraint::setConstantOf(iconWidthConstraint(), metrics.iconWidth);
  LayoutConstraint::setConstantOf(iconHeightConstraint(), metrics.iconHeight);
  LayoutConstraint::setConstantOf(titleTopConstraint(), metrics.titleTop);
  LayoutConstraint::setConstantOf(textTopConstraint(), metrics.textTop);
  if (outlets_.window) outlets_.window->setFixedSize(metrics.window);
  // Comes last so that it runs with the new constants and window size in place.
  ZVCustomAlertWindowLayout::relayout(outlets_);
}

// A ticked box reports true after OK and false after Cancel or Escape; an unticked or missing one
// reports nothing.
void ZVAlertWindowImpl::reportCheckbox(bool userDecision) const {
  QCheckBox* checkbox = m_checkboxButton();
  if (checkbox && checkbox->isChecked() && checkboxAction_) checkboxAction_(userDecision);
}

// The locked pointer holds the controller for the length of the call, and a controller that is
// gone is skipped. The button handlers read their action member afterwards, so this object must
// still exist when alertWindowIsDone() returns.
void ZVAlertWindowImpl::tellController() {
  if (const auto controller = controller_.lock()) controller->alertWindowIsDone(*this);
}

void ZVAlertWindowImpl::okButtonPressed() {
  reportCheckbox(true);
  tellController();
  if (firstButtonAction_) firstButtonAction_();
}

void ZVAlertWindowImpl::cancelButtonPressed() {
  reportCheckbox(false);
  tellController();
  if (secondButtonAction_) secondButtonAction_();
}

// Runs its own action and not Cancel's, so an owner that wants both to do the same has to set
// both.
void ZVAlertWindowImpl::escPressed() {
  reportCheckbox(false);
  tellController();
  if (escAction_) escAction_();
}

void ZVAlertWindowImpl::thirdButtonPressed() {
  tellController();
  if (thirdButtonAction_) thirdButtonAction_();
}

void ZVAlertWindowImpl::readMoreButtonSelector() {
  if (infoButtonAction_) infoButtonAction_();
}

// Escape, from wherever the focus is inside the window, and Return when the
// owner asked for it.
bool ZVAlertWindowImpl::eventFilter(QObject* watched, QEvent* event) {
  if (watched != outlets_.window || event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  // Enter on the keypad carries KeypadModifier, so that one is ignored; with any other modifier,
  // as in Shift+Return, the key passes on unhandled.
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
  if (key.key() == Qt::Key_Escape) {
    escPressed();
    return true;
  }
  if (closeByPressingEnter_ && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)) {
    okButtonPressed();
    return true;
  }
  return false;
}
