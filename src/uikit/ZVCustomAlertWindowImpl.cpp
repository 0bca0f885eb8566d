#include "uikit/ZVCustomAlertWindowImpl.h"

#include "uikit/AlertSuppressionCheckbox.h"
#include "uikit/AttributedTextField.h"
#include "uikit/CompoundCustomButtonStyleModifier.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"
#include "uikit/HoverCustomButton.h"
#include "uikit/LayoutConstraint.h"
#include "uikit/ViewPinning.h"
#include "uikit/ZVCustomAlertWindowLocalizable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace {

using Response = ZVAlertButtonType::Response;

constexpr double kIconMargin = 24;
constexpr double kIconSide = 76;
constexpr double kTitleTop = 24;
constexpr double kTextTop = 11;
constexpr double kTextLeft = 18;
constexpr double kCheckboxTop = 15;
constexpr double kCheckboxBottomShown = 19;
constexpr double kCheckboxBottomHidden = 15;
constexpr double kHeightWithCheckbox = 176;
constexpr double kHeightWithoutCheckbox = 172;
constexpr double kTitledButtonWidth = 112;
constexpr double kUntitledButtonWidth = 2;
constexpr int kShownButtons = 3;

bool isPlainKey(const QKeyEvent& event) {
  return (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

ZVCustomAlertWindowImpl::ZVCustomAlertWindowImpl() : outlets_(ZVCustomAlertWindowLayout::load()) {
  connectActions();
  if (outlets_.window) outlets_.window->installEventFilter(this);
  setIcon(QIcon());
}

ZVCustomAlertWindowImpl::~ZVCustomAlertWindowImpl() {
  delete outlets_.window.data();
}

void ZVCustomAlertWindowImpl::connectActions() {
  const QList<QAbstractButton*> buttons = {outlets_.firstButton, outlets_.secondButton, outlets_.thirdButton,
                                           outlets_.escButton, outlets_.returnButton, outlets_.readMoreButton};
  for (QAbstractButton* button : buttons) {
    if (!button) continue;
    connect(button, &QAbstractButton::clicked, this, [this, button] { buttonPressed(button); });
  }
}

QCheckBox* ZVCustomAlertWindowImpl::suppressionButton() const {
  return outlets_.suppressionButton;
}

HoverCustomButton* ZVCustomAlertWindowImpl::responseButton(Response response) const {
  switch (response) {
    case Response::first:
      return outlets_.firstButton;
    case Response::second:
      return outlets_.secondButton;
    case Response::third:
      return outlets_.thirdButton;
  }
  return nullptr;
}

LayoutConstraint* ZVCustomAlertWindowImpl::widthConstraint(Response response) const {
  switch (response) {
    case Response::first:
      return outlets_.firstButtonWidthLayoutConstraint;
    case Response::second:
      return outlets_.secondButtonWidthLayoutConstraint;
    case Response::third:
      return outlets_.thirdButtonWidthLayoutConstraint;
  }
  return nullptr;
}

void ZVCustomAlertWindowImpl::setShowsSuppressionButton(bool shows) {
  showsSuppressionButton_ = shows;
  if (outlets_.suppressionButton) outlets_.suppressionButton->setVisible(shows);
  layout();
}

void ZVCustomAlertWindowImpl::setLinkButtonTitle(std::optional<QString> title) {
  linkButtonTitle_ = std::move(title);
  if (!outlets_.readMoreButton) return;
  outlets_.readMoreButton->setVisible(linkButtonTitle_.has_value());
  outlets_.readMoreButton->setTitle(linkButtonTitle_.value_or(QString()));
}

void ZVCustomAlertWindowImpl::setIcon(const QIcon& icon) {
  icon_ = icon;
  if (!outlets_.iconImageView) return;
  const QIcon shown = icon.isNull() ? QApplication::windowIcon() : icon;
  outlets_.iconImageView->setPixmap(shown.pixmap(QSize(kIconSide, kIconSide)));
}

void ZVCustomAlertWindowImpl::setWidth(double width) {
  width_ = width;
  layout();
}

void ZVCustomAlertWindowImpl::close() {
  if (outlets_.window) outlets_.window->close();
}

void ZVCustomAlertWindowImpl::apply(const ZVCustomAlertWindowConfig& config) {
  config_ = config;
  setIcon(config_.iconImage());
  if (outlets_.window && config_.backgroundConfigBlock()) config_.backgroundConfigBlock()(*outlets_.window);
  setBackgroundView(config_.backgroundViewCreater() ? config_.backgroundViewCreater()() : nullptr);
  layout();
  applyControlStyles();
}

void ZVCustomAlertWindowImpl::setBackgroundView(QWidget* view) {
  ViewPinning::replaceInstalledView(backgroundView_, view, outlets_.backgroundContainerView.data());
}

void ZVCustomAlertWindowImpl::applyControlStyles() {
  for (const ZVAlertButtonType& type : ZVAlertButtonType::allCases()) {
    QWidget* control = nullptr;
    if (const auto support = type.support()) {
      control = *support == ZVAlertButtonType::Support::suppressionButton
                    ? static_cast<QWidget*>(outlets_.suppressionButton)
                    : static_cast<QWidget*>(outlets_.readMoreButton);
    } else if (const auto response = type.response()) {
      control = responseButton(*response);
    }
    if (control) control->hide();
  }
  if (const auto& link = config_.linkButtonConfig(); link && outlets_.readMoreButton) {
    if (link->style) outlets_.readMoreButton->apply(*link->style);
    outlets_.readMoreButton->setUseCursor(QCursor(Qt::PointingHandCursor));
    outlets_.readMoreButton->setTitle(QString());
  }
  if (const auto& checkbox = config_.suppressionButtonConfig(); checkbox && outlets_.suppressionButton) {
    outlets_.suppressionButton->setAttributedTitle(checkbox->titleWithAttr);
    outlets_.suppressionButton->setImage(checkbox->image);
    outlets_.suppressionButton->setAlternateImage(checkbox->alternateImage);
  }
}

void ZVCustomAlertWindowImpl::setup(const QString& messageText, const QString& informativeText,
                                    const QStringList& buttons, Response mainButton) {
  setup(messageText, config_.informativeTextStyle()->convert(informativeText), buttons, mainButton);
}

void ZVCustomAlertWindowImpl::setup(const QString& messageText, const AttributedString& attributedInformativeText,
                                    const QStringList& buttons, Response mainButton) {
  if (outlets_.messageTextLabel) {
    outlets_.messageTextLabel->setAttributedStringValue(config_.messageTextStyle()->convert(messageText));
  }
  if (outlets_.informativeTextLabel) outlets_.informativeTextLabel->setAttributedStringValue(attributedInformativeText);
  buttons_ = buttons;
  mainButtonTypeIndex_ = mainButton;
  configureButtons();
  layout();
}

void ZVCustomAlertWindowImpl::configureButtons() {
  if (buttons_.isEmpty()) {
    for (Response response : ZVAlertButtonType::allResponses()) {
      if (HoverCustomButton* button = responseButton(response)) {
        button->hide();
        button->setTitle(QString());
      }
    }
    return;
  }
  for (Response response : ZVAlertButtonType::allResponses()) {
    HoverCustomButton* button = responseButton(response);
    if (!button) continue;
    const ZVCustomAlertButtonConfig& look =
        response == mainButtonTypeIndex_ ? config_.mainButtonStyle() : config_.standartButtonStyle();
    button->set(look.imagesSet);
    if (look.style) button->apply(*look.style);
    const bool titled = ZVAlertButtonType::index(response) < buttons_.size();
    if (!titled) {
      button->apply(CompoundCustomButtonStyleModifier(
          {std::make_shared<CustomButtonStyleDefaultModifier>(CustomButtonStyleDefaultModifier::textMargin(1, 1))}));
    }
    LayoutConstraint::setConstantOf(widthConstraint(response), titled ? kTitledButtonWidth : kUntitledButtonWidth);
    button->hide();
    button->setTitle(QString());
  }
  for (int index = 0; index < std::min<int>(kShownButtons, buttons_.size()); ++index) {
    HoverCustomButton* button = responseButton(static_cast<Response>(index));
    if (!button) continue;
    button->setTitle(buttons_.at(index));
    button->show();
  }
}

void ZVCustomAlertWindowImpl::layout() {
  LayoutConstraint::setConstantOf(outlets_.iconLeftConstraint, kIconMargin);
  LayoutConstraint::setConstantOf(outlets_.iconTopConstraint, kIconMargin);
  LayoutConstraint::setConstantOf(outlets_.iconWidthConstraint, kIconSide);
  LayoutConstraint::setConstantOf(outlets_.iconHeightConstraint, kIconSide);
  LayoutConstraint::setConstantOf(outlets_.titleTopConstraint, kTitleTop);
  LayoutConstraint::setConstantOf(outlets_.textTopConstraint, kTextTop);
  LayoutConstraint::setConstantOf(outlets_.textLeftConstraint, kTextLeft);
  LayoutConstraint::setConstantOf(outlets_.checkboxTopConstraint, -kCheckboxTop);
  LayoutConstraint::setConstantOf(outlets_.checkboxBottomConstraint,
                                  showsSuppressionButton_ ? kCheckboxBottomShown : kCheckboxBottomHidden);
  setWindowSize(width_, showsSuppressionButton_ ? kHeightWithCheckbox : kHeightWithoutCheckbox);
  ZVCustomAlertWindowLayout::relayout(outlets_);
}

void ZVCustomAlertWindowImpl::setWindowSize(double width, double height) {
  if (!outlets_.window) return;
  outlets_.window->setFixedSize(qRound(width), qRound(height));
}

std::optional<ZVAlertButtonType> ZVCustomAlertWindowImpl::buttonType(QObject* sender) const {
  if (!sender) return std::nullopt;
  if (sender == outlets_.firstButton) return Response::first;
  if (sender == outlets_.secondButton) return Response::second;
  if (sender == outlets_.thirdButton) return Response::third;
  if (sender == outlets_.escButton) return ZVAlertButtonType::Hidden::escBtn;
  if (sender == outlets_.returnButton) return ZVAlertButtonType::Hidden::returnBtn;
  if (sender == outlets_.readMoreButton) return ZVAlertButtonType::Support::readMoreButton;
  return std::nullopt;
}

void ZVCustomAlertWindowImpl::buttonPressed(QObject* sender) {
  if (const std::optional<ZVAlertButtonType> type = buttonType(sender)) handle(*type);
}

void ZVCustomAlertWindowImpl::handle(ZVAlertButtonType type) {
  if (const auto response = type.response()) {
    if (completion_) completion_(*response);
  } else if (const auto hidden = type.hidden()) {
    if (*hidden == ZVAlertButtonType::Hidden::returnBtn) {
      if (completion_) completion_(mainButtonTypeIndex_);
    } else {
      escapePressed();
    }
  } else if (type.support() == ZVAlertButtonType::Support::readMoreButton) {
    if (linkButtonAction_) linkButtonAction_();
  }
}

// The button titled "Cancel" answers Escape; without one, the last of up to
// three titled buttons does.
void ZVCustomAlertWindowImpl::escapePressed() {
  if (buttons_.isEmpty()) return;
  const QString cancel = ZVCustomAlertWindowLocalizable::cancelButtonTitle();
  for (Response response : ZVAlertButtonType::allResponses()) {
    HoverCustomButton* button = responseButton(response);
    if (button && button->title() == cancel) {
      if (completion_) completion_(response);
      return;
    }
  }
  if (buttons_.size() <= kShownButtons) handle(static_cast<Response>(buttons_.size() - 1));
}

// Escape and Return (or Enter) press the invisible key buttons, from
// wherever the focus is inside the window.
bool ZVCustomAlertWindowImpl::eventFilter(QObject* watched, QEvent* event) {
  if (watched != outlets_.window || event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (!isPlainKey(key)) return false;
  QAbstractButton* pressed = nullptr;
  if (key.key() == Qt::Key_Escape) pressed = outlets_.escButton;
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) pressed = outlets_.returnButton;
  if (!pressed) return false;
  pressed->click();
  return true;
}
