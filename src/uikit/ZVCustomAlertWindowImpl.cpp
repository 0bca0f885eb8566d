/*
 * Drives the widgets of one alert window: it applies a look, fills in texts and buttons, works out
 * the size and turns clicks and keys into answers. The look comes first, then the texts and
 * buttons, because apply() hides the controls and setup() styles with the look held at that
 * moment. Both end up in layout(), which fits the buttons, then the window's width, then its
 * height. Clicks on the response buttons, the link button and the key buttons meet in handle(),
 * which reports through the completion or runs the link's action.
 */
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
#include <QScreen>
#include <algorithm>
#include <cmath>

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
// Least window heights; heightForTexts() goes above them when the texts need more.
constexpr double kHeightWithCheckbox = 176;
constexpr double kHeightWithoutCheckbox = 172;
// The least width of a titled button; a longer title widens it.
constexpr double kTitledButtonWidth = 112;
// A button without a title is hidden, but its width still counts in the row, so it is shrunk to
// almost nothing.
constexpr double kUntitledButtonWidth = 2;
constexpr int kShownButtons = 3;
// The button pictures keep their rounded ends this wide when stretched.
constexpr double kButtonImageCap = 12;
// Room between the link button or the checkbox and the response buttons.
constexpr double kBottomRowSpacing = 16;
// Room between a checkbox on its own row and the buttons under it.
constexpr double kCheckboxAboveButtons = 8;
// Room between the last line of text and the buttons' top.
constexpr double kTextAboveButtons = 16;

using ZVCustomAlertWindowLayout::kButtonHeight;
using ZVCustomAlertWindowLayout::kButtonsBottomMargin;
using ZVCustomAlertWindowLayout::kButtonSpacing;
using ZVCustomAlertWindowLayout::kEdgeMargin;

// Where the texts begin: right of the icon.
constexpr double kTextLeftEdge = kIconMargin + kIconSide + kTextLeft;

// The keypad flag is masked out because Enter on the numeric keypad carries it; Shift, Control or
// another modifier still makes the key not plain.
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
  // The checkbox is not connected, as handle() has no answer for it.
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

// Null for a value that is none of the three, or when the layout lacks the button, so callers test
// the result. This mapping, widthConstraint() and buttonType() must agree on which outlet belongs
// to which response.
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
  // layout() goes by this flag, not by the widget's visibility, when it reserves room for the
  // checkbox and picks the least height.
  showsSuppressionButton_ = shows;
  if (outlets_.suppressionButton) outlets_.suppressionButton->setVisible(shows);
  layout();
}

void ZVCustomAlertWindowImpl::setLinkButtonTitle(std::optional<QString> title) {
  linkButtonTitle_ = std::move(title);
  if (!outlets_.readMoreButton) return;
  // An empty title still shows the button; having no title at all is what hides it.
  outlets_.readMoreButton->setVisible(linkButtonTitle_.has_value());
  outlets_.readMoreButton->setTitle(linkButtonTitle_.value_or(QString()));
}

void ZVCustomAlertWindowImpl::setIcon(const QIcon& icon) {
  // The icon is kept as given, even when null, while the view receives the application icon in its
  // place.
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
  // Stored before anything else, because the steps below and every later setup() read the look
  // from here.
  config_ = config;
  setIcon(config_.iconImage());
  if (outlets_.window && config_.backgroundConfigBlock()) config_.backgroundConfigBlock()(*outlets_.window);
  setBackgroundView(config_.backgroundViewCreater() ? config_.backgroundViewCreater()() : nullptr);
  layout();
  // This hides the response buttons, the checkbox and the link button, so setup(),
  // setShowsSuppressionButton() and setLinkButtonTitle() have to follow apply() for them to show.
  applyControlStyles();
}

void ZVCustomAlertWindowImpl::setBackgroundView(QWidget* view) {
  ViewPinning::replaceInstalledView(backgroundView_, view, outlets_.backgroundContainerView.data());
}

void ZVCustomAlertWindowImpl::applyControlStyles() {
  // The Escape and Return key buttons are neither support nor response types, so their control
  // stays null and they are left alone.
  for (const ZVAlertButtonType& type : ZVAlertButtonType::allCases()) {
    QWidget* control = nullptr;
    if (const auto support = type.support()) {
      // The casts give both branches one type, which the conditional operator needs.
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
  // Converted with the look held now; a look applied later does not restyle this text.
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
  // Texts and buttons are in place before layout(), which measures them.
  configureButtons();
  layout();
}

// Styles, hides and clears all three buttons first, then titles and shows as many as there are
// titles. With two titles the first and second show, and the third stays hidden at width 2.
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
      // Applied after the look's own style, so this margin is the last one set.
      button->apply(CompoundCustomButtonStyleModifier(
          {std::make_shared<CustomButtonStyleDefaultModifier>(CustomButtonStyleDefaultModifier::textMargin(1, 1))}));
    }
    // A starting width only; layout() replaces it with the one fitted to the title.
    LayoutConstraint::setConstantOf(widthConstraint(response), titled ? kTitledButtonWidth : kUntitledButtonWidth);
    button->setImageCapWidth(kButtonImageCap);
    button->hide();
    button->setTitle(QString());
  }
  for (int index = 0; index < std::min<int>(kShownButtons, buttons_.size()); ++index) {
    // The cast relies on the responses being numbered 0, 1 and 2 in the order of the titles.
    HoverCustomButton* button = responseButton(static_cast<Response>(index));
    if (!button) continue;
    button->setTitle(buttons_.at(index));
    button->show();
  }
}

// Each titled button as wide as its title needs, never below the least
// width; answers the room the three take with their spacing.
double ZVCustomAlertWindowImpl::fitButtonsToTitles() const {
  double total = 0;
  for (Response response : ZVAlertButtonType::allResponses()) {
    LayoutConstraint* constraint = widthConstraint(response);
    const HoverCustomButton* button = responseButton(response);
    const bool titled = ZVAlertButtonType::index(response) < std::min<int>(kShownButtons, buttons_.size());
    double width = titled ? kTitledButtonWidth : kUntitledButtonWidth;
    if (titled && button) width = std::max(width, double(button->sizeHint().width()));
    LayoutConstraint::setConstantOf(constraint, width);
    if (constraint) total += width;
  }
  // Both spacings count even when fewer buttons show. Two titles needing 90 and 140 give 112 + 140
  // + 2 for the buttons, plus the two spacings.
  return total + 2 * kButtonSpacing;
}

// What the bottom row needs left of the response buttons: the link button
// from the left edge, the checkbox under the texts.
double ZVCustomAlertWindowImpl::bottomRowLeftPart() const {
  double part = 0;
  if (outlets_.readMoreButton && linkButtonTitle_) {
    part = kEdgeMargin + outlets_.readMoreButton->sizeHint().width();
  }
  if (outlets_.suppressionButton && showsSuppressionButton_) {
    // The texts begin at 24 + 76 + 18 = 118, so a checkbox 150 wide needs 268, and 284 with the
    // spacing of 16 added below.
    part = std::max(part, kTextLeftEdge + outlets_.suppressionButton->sizeHint().width());
  }
  return part > 0 ? part + kBottomRowSpacing : 0;
}

QRect ZVCustomAlertWindowImpl::availableArea() const {
  const QScreen* screen = outlets_.window ? outlets_.window->screen() : nullptr;
  // A window without a screen uses the primary one. With no screen at all the area is invalid, and
  // callers then set no limit.
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

// The window is as wide as the layout's width or, when wider, as the bottom
// row needs, and as high as its wrapped texts need (the layout's height at
// least), both within the screen; a text taller than that scrolls.
void ZVCustomAlertWindowImpl::layout() {
  LayoutConstraint::setConstantOf(outlets_.iconLeftConstraint, kIconMargin);
  LayoutConstraint::setConstantOf(outlets_.iconTopConstraint, kIconMargin);
  LayoutConstraint::setConstantOf(outlets_.iconWidthConstraint, kIconSide);
  LayoutConstraint::setConstantOf(outlets_.iconHeightConstraint, kIconSide);
  LayoutConstraint::setConstantOf(outlets_.titleTopConstraint, kTitleTop);
  LayoutConstraint::setConstantOf(outlets_.textTopConstraint, kTextTop);
  LayoutConstraint::setConstantOf(outlets_.textLeftConstraint, kTextLeft);

  // The width has to come first: the texts wrap at it, and heightForTexts() reads the checkbox gap
  // that layOutBottomRow() sets.
  const double width = layOutBottomRow();
  setWindowSize(width, heightForTexts(width));
  ZVCustomAlertWindowLayout::relayout(outlets_);
}

// The buttons as wide as their titles, the checkbox beside them or, where
// the two do not fit side by side, on a row of its own above them; answers
// the window's width.
double ZVCustomAlertWindowImpl::layOutBottomRow() {
  const QRect area = availableArea();
  const auto withinScreen = [&area](double width) {
    return area.isValid() ? std::min(width, double(area.width())) : width;
  };
  const double buttonsWidth = fitButtonsToTitles() + kEdgeMargin;
  const double rowWidth = bottomRowLeftPart() + buttonsWidth;
  double width = withinScreen(std::max(width_, rowWidth));
  // The width is at least the row's unless the screen cut it, so this holds just when the row does
  // not fit the screen. On a screen 800 wide, a row of 900 moves the checkbox up, and buttons
  // needing 600 then give a width of 600 if the set width is smaller.
  const bool checkboxAboveButtons = showsSuppressionButton_ && rowWidth > width;
  if (checkboxAboveButtons) width = withinScreen(std::max(width_, buttonsWidth));
  double checkboxBottom = showsSuppressionButton_ ? kCheckboxBottomShown : kCheckboxBottomHidden;
  if (checkboxAboveButtons) checkboxBottom = kButtonsBottomMargin + kButtonHeight + kCheckboxAboveButtons;
  LayoutConstraint::setConstantOf(outlets_.checkboxBottomConstraint, checkboxBottom);
  return width;
}

// The texts wrapped at the window's width, ending above the checkbox and
// the buttons; answers the window's height, the layout's at least and the
// screen's at most.
double ZVCustomAlertWindowImpl::heightForTexts(double width) {
  // The text column lies between the icon and the right edge margin; a window too narrow for it
  // gives 0 rather than a negative width.
  const int textWidth = std::max(0, static_cast<int>(width - kTextLeftEdge - kEdgeMargin));
  const double messageHeight = outlets_.messageTextLabel ? outlets_.messageTextLabel->heightForWidth(textWidth) : 0;
  if (outlets_.messageHeightConstraint) {
    outlets_.messageHeightConstraint->setConstant(messageHeight);
    outlets_.messageHeightConstraint->setActive(true);
  }
  const double informativeHeight =
      outlets_.informativeTextLabel ? outlets_.informativeTextLabel->heightForWidth(textWidth) : 0;
  // The checkbox's height counts whether or not it is shown.
  const double checkboxHeight = outlets_.suppressionButton ? outlets_.suppressionButton->sizeHint().height() : 0;
  const double checkboxBottom = outlets_.checkboxBottomConstraint ? outlets_.checkboxBottomConstraint->constant() : 0;
  // The larger of two needs: the checkbox with its gaps, or the buttons with theirs. A checkbox 18
  // high with a bottom gap of 19 needs 15 + 18 + 19 = 52.
  const double belowText =
      std::max(kCheckboxTop + checkboxHeight + checkboxBottom, kTextAboveButtons + kButtonsBottomMargin + kButtonHeight);
  // What is left above the checkbox, stored as a negative number. In that example it is -15; if
  // the buttons needed 70 it would be -33.
  LayoutConstraint::setConstantOf(outlets_.checkboxTopConstraint, -(belowText - checkboxHeight - checkboxBottom));

  const double textHeight = kTitleTop + messageHeight + kTextTop + informativeHeight + belowText;
  // With a message of 20, an informative text of 40 and 70 below, the sum is 24 + 20 + 11 + 40 +
  // 70 = 165, so a window without a checkbox stays at 172. Rounding up keeps a fraction from
  // cutting the text.
  double height =
      std::max(showsSuppressionButton_ ? kHeightWithCheckbox : kHeightWithoutCheckbox, std::ceil(textHeight));
  const QRect area = availableArea();
  // The screen's limit comes last, so it wins even over the least height.
  if (area.isValid()) height = std::min(height, double(area.height()));
  return height;
}

void ZVCustomAlertWindowImpl::setWindowSize(double width, double height) {
  if (!outlets_.window) return;
  // A fixed size keeps the user from resizing the window, which leaves its size to layout().
  outlets_.window->setFixedSize(qRound(width), qRound(height));
}

std::optional<ZVAlertButtonType> ZVCustomAlertWindowImpl::buttonType(QObject* sender) const {
  // Null is turned away first, because it would equal the pointer of a button the layout lacks and
  // be taken for that one.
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
  // A response goes to the completion, Return answers as the main button, Escape looks for its
  // button, and the link button runs its action without reporting an answer.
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
  // This also keeps the index at the end from becoming -1.
  if (buttons_.isEmpty()) return;
  const QString cancel = ZVCustomAlertWindowLocalizable::cancelButtonTitle();
  for (Response response : ZVAlertButtonType::allResponses()) {
    HoverCustomButton* button = responseButton(response);
    // The first match wins when two buttons carry this title, and returning at once gives a single
    // answer.
    if (button && button->title() == cancel) {
      if (completion_) completion_(response);
      return;
    }
  }
  // Two titles give index 1, the second button. With four or more titles Escape does nothing
  // unless a shown button has the cancel title.
  if (buttons_.size() <= kShownButtons) handle(static_cast<Response>(buttons_.size() - 1));
}

// Escape and Return (or Enter) press the invisible key buttons, from
// wherever the focus is inside the window.
bool ZVCustomAlertWindowImpl::eventFilter(QObject* watched, QEvent* event) {
  // A key that the focused widget ignores travels up to the window, where this filter sees it.
  // Answering false lets an event go on as usual.
  if (watched != outlets_.window || event->type() != QEvent::KeyPress) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (!isPlainKey(key)) return false;
  QAbstractButton* pressed = nullptr;
  if (key.key() == Qt::Key_Escape) pressed = outlets_.escButton;
  if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) pressed = outlets_.returnButton;
  if (!pressed) return false;
  // click() works on an invisible button too, so the key takes the same path through
  // buttonPressed() and handle() as a mouse click.
  pressed->click();
  // Ends the event here, so the window does not handle the same key again.
  return true;
}
