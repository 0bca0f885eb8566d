/*
 * Builds a strip of two icon buttons in code and forwards their clicks to closures set from
 * outside. Construction makes the view and then dresses the buttons; configure may come later, and
 * until then a press does nothing.
 */
#include "windows/ExtraToolsPanelViewController.h"

#include "lists/NoScannedVolumeViewControllerLocalizable.h"
#include "uikit/HoverCustomButton.h"

#include <QHBoxLayout>

namespace {

constexpr int kButtonSide = 32;
constexpr int kButtonSpacing = 8;

}  // namespace

ExtraToolsPanelViewController::ExtraToolsPanelViewController(QObject* parent) : QObject(parent) {
  // loadView creates the buttons that viewDidLoad dresses, so the order matters.
  loadView();
  viewDidLoad();
}

// The view belongs to whatever container it is placed in; one never placed
// goes with the controller.
ExtraToolsPanelViewController::~ExtraToolsPanelViewController() {
  // view_ reads null once a container has deleted the view, so it is never deleted twice.
  if (view_ && !view_->parentWidget()) delete view_;
}

void ExtraToolsPanelViewController::loadView() {
  view_ = new QWidget;
  view_->setObjectName(QStringLiteral("ExtraToolsPanelViewController"));
  auto* layout = new QHBoxLayout(view_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(kButtonSpacing);
  // The stretch takes up all spare width and pushes the buttons to the right, where they need 32 +
  // 8 + 32 = 72.
  layout->addStretch(1);
  // Help desk first, contact at the strip's right end.
  showHelpDeskButton_ = new HoverCustomButton(view_);
  contactUsButton_ = new HoverCustomButton(view_);
  for (HoverCustomButton* button : {showHelpDeskButton_.data(), contactUsButton_.data()}) {
    button->setFixedSize(kButtonSide, kButtonSide);
    button->setImagePosition(ButtonImagePosition::imageOnly);
    button->awakeFromNib();
    layout->addWidget(button);
  }
  // With `this` as the context, the connections end with the controller, even when the view lives
  // on in its container.
  connect(showHelpDeskButton_, &QAbstractButton::clicked, this, [this] { showHelpDeskAction(); });
  connect(contactUsButton_, &QAbstractButton::clicked, this, [this] { showContactUsAction(); });
}

void ExtraToolsPanelViewController::viewDidLoad() {
  showHelpDeskButton_->setUseCursor(QCursor(Qt::PointingHandCursor));
  showHelpDeskButton_->setImages(QStringLiteral("help_desk_icon"));
  contactUsButton_->setUseCursor(QCursor(Qt::PointingHandCursor));
  contactUsButton_->setImages(QStringLiteral("contact_us"));
  contactUsButton_->setToolTip(NoScannedVolumeViewControllerLocalizable::contactUsTooltip());
  showHelpDeskButton_->setToolTip(NoScannedVolumeViewControllerLocalizable::helpDeskTooltip());
}

void ExtraToolsPanelViewController::configure(Block contactUsBlock, Block showHelpDeskBlock) {
  contactUsBlock_ = std::move(contactUsBlock);
  showHelpDeskBlock_ = std::move(showHelpDeskBlock);
}

void ExtraToolsPanelViewController::showContactUsAction() {
  if (contactUsBlock_) contactUsBlock_();
}

void ExtraToolsPanelViewController::showHelpDeskAction() {
  if (showHelpDeskBlock_) showHelpDeskBlock_();
}
