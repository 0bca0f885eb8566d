/*
 * Builds a small popup with a styled message and at most one button, and places it next to an
 * anchor. The static factories create the controller, loadLayout() builds the widgets for a layout
 * name, and then the texts are filled in, so the message field exists before anything writes to
 * it. Clicks arrive through the controller's slots and end in openURL() or runAction(). The popup
 * view is owned by popover_ and is the parent of the field and the buttons, which therefore go
 * away with it.
 */
#include "appstyle/MessagePopoverController.h"

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/LinkButton.h"
#include "appstyle/MarkupTextStyler.h"
#include "appstyle/MessagePopoverActionButton.h"
#include "appstyle/ParagraphStyle.h"
#include "appstyle/PopoverWithMessageView.h"
#include "desktop/DesktopOpener.h"
#include "uikit/AttributedTextField.h"
#include "uikit/PopoverBounds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// loadLayout() accepts these three names and picks the button by them.
const QString kMessageOnly = QStringLiteral("MessagePopover");
const QString kUrlSupport = QStringLiteral("MessagePopoverUrlSupport");
const QString kWithActionButton = QStringLiteral("MessagePopoverWithActionButton");

// Between the anchor and the popover.
constexpr int kAnchorGap = 4;

}  // namespace

MessagePopoverController::~MessagePopoverController() = default;

std::unique_ptr<MessagePopoverController> MessagePopoverController::createPopoverWithInfo(
    const MessagePopoverInfo* info) {
  if (!info) return nullptr;
  // The action title wins: an info with both a title and an address gets the action button, and
  // its address is not read. What counts is that a title is present, so an empty string also
  // selects this layout.
  if (info->actionButtonTitle()) return createPopover(*info);
  return createPopover(info->message(), info->url(), info->urlText());
}

std::unique_ptr<MessagePopoverController> MessagePopoverController::createPopoverWithMessage(
    const QString& message) {
  return createPopover(message, std::nullopt, std::nullopt);
}

std::unique_ptr<MessagePopoverController> MessagePopoverController::createPopover(
    const QString& message, const std::optional<QString>& url, const std::optional<QString>& urlText) {
  // Plain new, because the constructor is private and std::make_unique could not reach it.
  std::unique_ptr<MessagePopoverController> controller(new MessagePopoverController());
  controller->urlString_ = url;
  // Presence of the address decides, not its content. An empty address still gets a link button,
  // whose click openURL() then ignores.
  if (!controller->loadLayout(url ? kUrlSupport : kMessageOnly)) return nullptr;
  controller->setStyledMessage(message);
  // Without an address there is no link button, and a given link title is dropped.
  if (controller->urlButton_) controller->urlButton_->setTitle(urlText.value_or(QString()));
  return controller;
}

std::unique_ptr<MessagePopoverController> MessagePopoverController::createPopover(const MessagePopoverInfo& info) {
  std::unique_ptr<MessagePopoverController> controller(new MessagePopoverController());
  if (!controller->loadLayout(kWithActionButton)) return nullptr;
  controller->fill(info);
  return controller;
}

std::unique_ptr<MessagePopoverController> MessagePopoverController::makePopover(const MessagePopoverInfo& info) {
  return createPopover(info);
}

// Converts the message as markup, so a file name or path put into it must already have been
// escaped with MarkupTextStyler::prepareString(). The tag "w" changes the colour alone.
AttributedString MessagePopoverController::styledMessage(const QString& message) {
  MarkupTextStyler styler;
  styler.setParagraphStyle(ParagraphStyle::defaultParagraphStyle(), MarkupTextStyler::DefaultTag());
  styler.apply(FigmaTextStyle::style24, FigmaColor::text_caption2_78percents, MarkupTextStyler::DefaultTag());
  styler.setForegroundColor(nsColor(FigmaColor::text_main_100percents), QStringLiteral("w"));
  return styler.convertString(message);
}

// Needs a built layout, since it writes to the message field at once. It may be called again to
// show other content in the same popover.
void MessagePopoverController::fill(const MessagePopoverInfo& info) {
  setStyledMessage(info.message());
  if (actionButton_) {
    const std::optional<QString> title = info.actionButtonTitle();
    actionButton_->setTitle(title.value_or(QString()));
    // No title hides the button; a title without a block shows it disabled.
    actionButton_->setHidden(!title);
    actionButton_->setEnabled(static_cast<bool>(info.actionButtonBlock()));
  }
  // Stored even when the layout has no action button, so runAction() works without one.
  actionButtonBlock_ = info.actionButtonBlock();
}

void MessagePopoverController::openURL() {
  if (!urlString_) return;
  // Strict parsing makes a malformed address invalid instead of repairing it. The scheme is tested
  // separately because a relative one such as "docs/help" is valid to QUrl but names nothing the
  // desktop could open.
  const QUrl url(*urlString_, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) return;
  DesktopOpener::open(url);
}

void MessagePopoverController::runAction() {
  // Calling an empty std::function would throw, hence the test.
  if (actionButtonBlock_) actionButtonBlock_();
}

void MessagePopoverController::didPressOnUrlButton() { openURL(); }

void MessagePopoverController::actionButtonPressed() { runAction(); }

QPoint MessagePopoverController::popoverOrigin(const QRect& anchor, const QSize& size, const QRect& bounds) {
  return PopoverBounds::origin(anchor, size, bounds, kAnchorGap);
}

void MessagePopoverController::showRelativeTo(QWidget& button) {
  // The other overload works in global coordinates, so the button's corner is mapped first.
  showRelativeTo(QRect(button.mapToGlobal(QPoint(0, 0)), button.size()), PopoverBounds::of(button));
}

void MessagePopoverController::showRelativeTo(const QRect& anchor, const QRect& bounds) {
  if (!popover_) return;
  // Must come before the placing below, which depends on the popover's size; the texts may have
  // changed since the last show.
  popover_->adjustSize();
  QRect area = bounds;
  if (!area.isValid()) {
    // Without bounds the anchor's screen holds it.
    const QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen at all the anchor itself serves as the area.
    area = screen ? screen->availableGeometry() : anchor;
  }
  popover_->move(popoverOrigin(anchor, popover_->size(), area));
  popover_->show();
  popover_->setFocus();
}

bool MessagePopoverController::loadLayout(const QString& name) {
  // Checked before anything is built, so a refused name leaves the controller as it was.
  if (name != kMessageOnly && name != kUrlSupport && name != kWithActionButton) return false;
  layoutName_ = name;
  auto* view = new PopoverWithMessageView();
  view->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
  view->setPopover(view);
  // Takes ownership before the children are made; they get the view as parent and are deleted with
  // it.
  popover_.reset(view);
  auto* layout = new QVBoxLayout(view);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(8);
  messageField_ = new AttributedTextField(view);
  messageWidth_ = kMessageWidth;
  layout->addWidget(messageField_);
  if (name == kUrlSupport) {
    auto* button = new LinkButton(view);
    connect(button, &QAbstractButton::clicked, this, &MessagePopoverController::didPressOnUrlButton);
    layout->addWidget(button, 0, Qt::AlignLeft);
    urlButton_ = button;
  } else if (name == kWithActionButton) {
    actionButton_ = new MessagePopoverActionButton(view);
    // The button is made in code here, so its set-up call, which puts the images on it, is made by
    // hand.
    actionButton_->awakeFromNib();
    connect(actionButton_, &QAbstractButton::clicked, this, &MessagePopoverController::actionButtonPressed);
    layout->addWidget(actionButton_, 0, Qt::AlignLeft);
  }
  return true;
}

void MessagePopoverController::setStyledMessage(const QString& message) {
  // A fixed width keeps a long message from widening the popover.
  if (messageWidth_) messageField_->setFixedWidth(*messageWidth_);
  messageField_->setAttributedStringValue(styledMessage(message));
}
