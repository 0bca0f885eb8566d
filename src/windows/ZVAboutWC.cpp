/*
 * Builds the window and its controls once in the constructor, then dresses them whenever a
 * configurator is stored. Applying one sets texts, images, background and layout values, lets the
 * visibility switches adjust or remove controls, and ends by refreshing the links and placing the
 * rows by hand. A small set of address methods decides both whether a link button is enabled and
 * what its press opens, so the two agree. The credits and uninstall buttons can be deleted on the
 * way, after which their QPointers read null and later steps skip them.
 */
#include "windows/ZVAboutWC.h"

#include "appstyle/VSLUIConstants.h"
#include "desktop/DesktopOpener.h"
#include "foundation/Bundle.h"
#include "uikit/AttributedStringGenerator.h"
#include "uikit/AttributedTextField.h"
#include "uikit/CompoundCustomButtonStyleModifier.h"
#include "uikit/CustomButtonStyleDefaultModifier.h"
#include "uikit/RoundedCornersClip.h"
#include "uikit/WindowCentering.h"
#include "uikit/WindowWithCustomControls.h"
#include "windows/AboutLocalizable.h"
#include "windows/AboutZelvaneBtn.h"
#include "windows/ZVAboutLinks.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QShortcut>

namespace {

// The window's size and the rows' places in it (pixels from the top).
constexpr int kWindowWidth = 360;
constexpr int kWindowHeight = 404;
// The tops are absolute, so changing one height means checking the rows below it. The logo ends at
// 62 + 80 = 142, above the name at 152; the bottom links end at 364 + 20 = 384, leaving 20 pixels
// under them.
constexpr int kHeaderHeight = 48;
constexpr int kLogoSide = 80;
constexpr int kLogoTop = 62;
constexpr int kNameTop = 152;
constexpr int kVersionTop = 184;
constexpr int kCopyrightTop = 208;
constexpr int kUpperSeparatorTop = 238;
constexpr int kInformativeButtonsTop = 254;
constexpr int kSocialIconsTop = 302;
constexpr int kLowerSeparatorTop = 350;
constexpr int kBottomLinksTop = 364;
constexpr int kSeparatorInset = 24;
constexpr int kUpperButtonWidth = 140;
constexpr int kUpperButtonHeight = 32;
constexpr int kSocialIconSide = 32;
constexpr int kBottomLinksHeight = 20;

QHBoxLayout* makeRow(QWidget& row, int spacing) {
  auto* layout = new QHBoxLayout(&row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

AttributedTextField* makeLabel(QWidget& parent) {
  auto* label = new AttributedTextField(&parent);
  label->setTextAlignment(Qt::AlignHCenter);
  return label;
}

template <class Button>
Button* makeButton(QWidget& parent, ButtonImagePosition imagePosition) {
  auto* button = new Button(&parent);
  button->setImagePosition(imagePosition);
  button->setAlignment(ButtonParagraphStyle::Alignment::center);
  return button;
}

// A row of widgets sized to its content and centred across `width`.
void placeCentred(QWidget* row, int width, int top) {
  if (!row) return;
  const QSize size = row->sizeHint();
  row->setGeometry((width - size.width()) / 2, top, size.width(), size.height());
}

// The label spans the full width and its own alignment centres the text; the height follows from
// how the text wraps at that width.
void placeLabel(AttributedTextField* label, int width, int top) {
  if (!label) return;
  label->setGeometry(0, top, width, label->heightForWidth(width));
}

void showStyled(AttributedTextField* label, const std::shared_ptr<const AttributedStringGenerator>& style,
                const QString& text) {
  // Without a style the label keeps the text it already shows.
  if (!label || !style) return;
  label->setAttributedStringValue(style->convert(text));
}

// Content is either a full set of images or one image. The single image is wrapped in a default
// style modifier, so both kinds reach the button through apply().
void setIconContent(HoverCustomButton& icon, const ZVAboutWCButtonImageContent& content) {
  if (content.isImagesSet()) {
    icon.apply(content.imagesSetValue());
    return;
  }
  icon.apply(CompoundCustomButtonStyleModifier(
      {std::make_shared<CustomButtonStyleDefaultModifier>(CustomButtonStyleDefaultModifier::customImage(content.singleImage()))}));
}

// Deletes the widget at once, which nulls the QPointer that tracks it. The caller must not use the
// reference afterwards.
void removeArrangedView(QHBoxLayout& stack, QWidget& view) {
  stack.removeWidget(&view);
  delete &view;
}

}  // namespace

ZVAboutWC::ZVAboutWC() {
  loadWindow();
  awakeFromNib();
}

// The window is not a QObject child of this controller, so it is deleted here together with its
// controls and the installed background view. If it is already gone, the QPointer is null and the
// delete does nothing.
ZVAboutWC::~ZVAboutWC() { delete window_; }

QWidget* ZVAboutWC::window() const { return window_; }

void ZVAboutWC::showWindow() {
  if (!window_) return;
  // Addresses are settings that may have changed since the last showing.
  updateLinksEnabled();
  // A new About window opens in the middle of the screen.
  if (!window_->isVisible()) WindowCentering::placeInTheCenterOfTheScreen(*window_);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

void ZVAboutWC::loadWindow() {
  const unsigned styleMask = WindowStyleMask::titled | WindowStyleMask::closable | WindowStyleMask::miniaturizable;
  window_ = new WindowWithCustomControls(QRect(0, 0, kWindowWidth, kWindowHeight), styleMask);
  RoundedCornersClip::installOnWindowWithoutCompositing(*window_, VSLUIConstants::popupCornerRadius);
  window_->setFixedSize(kWindowWidth, kWindowHeight);
  auto* content = new QWidget;
  content->setAttribute(Qt::WA_TranslucentBackground);
  backgroundContainerView_ = new QWidget(content);
  backgroundContainerView_->setAttribute(Qt::WA_TranslucentBackground);
  buildHeader(*content);
  buildBody(*content);
  buildBottomRow(*content);
  window_->setContentView(content);
  // The filter goes in after setContentView(), so a resize made there does not reach it; the first
  // placement is therefore called explicitly below.
  content->installEventFilter(this);
  // The connections read the control members, so the three build steps must have filled them
  // first.
  connectActions();
  layoutViews();
}

void ZVAboutWC::buildHeader(QWidget& content) {
  headerView_ = new QWidget(&content);
  titleNameLabel_ = makeLabel(*headerView_);
}

void ZVAboutWC::buildBody(QWidget& content) {
  zelvaneIcon_ = makeButton<AboutZelvaneBtn>(content, ButtonImagePosition::imageOnly);
  logoLabel_ = makeLabel(content);
  versionLabel_ = makeLabel(content);
  copyrightLabel_ = makeLabel(content);
  delimiterColoredView_ = new CustomSeparator(&content);

  informativeButtonsStackView_ = new QWidget(&content);
  informativeButtonsLayout_ = makeRow(*informativeButtonsStackView_, 12);
  // The list order is the order in the row. Each new button is stored through the pointer to its
  // member, so adding a button takes a member and an entry here.
  for (QPointer<HoverCustomButton>* button :
       {&aboutZelvaneProductsButton_, &aboutCreditsButton_, &aboutContactUsButton_}) {
    *button = makeButton<HoverCustomButton>(*informativeButtonsStackView_, ButtonImagePosition::imageOverlaps);
    (*button)->setFixedSize(kUpperButtonWidth, kUpperButtonHeight);
    informativeButtonsLayout_->addWidget(*button);
  }

  socialIconsRow_ = new QWidget(&content);
  QHBoxLayout* socialRow = makeRow(*socialIconsRow_, 20);
  for (QPointer<HoverCustomButton>* icon : {&faceBookIcon_, &youtubeIcon_, &twitterIcon_}) {
    *icon = makeButton<HoverCustomButton>(*socialIconsRow_, ButtonImagePosition::imageOnly);
    (*icon)->setFixedSize(kSocialIconSide, kSocialIconSide);
    socialRow->addWidget(*icon);
  }
  delimiterColoredViewDown_ = new CustomSeparator(&content);
}

void ZVAboutWC::buildBottomRow(QWidget& content) {
  bottomStackView_ = new QWidget(&content);
  bottomStackLayout_ = makeRow(*bottomStackView_, 24);
  for (QPointer<CustomButton>* link : {&termsConditionsButton_, &privacyPolicyButton_, &howUninstallButton_}) {
    *link = makeButton<CustomButton>(*bottomStackView_, ButtonImagePosition::noImage);
    bottomStackLayout_->addWidget(*link);
  }
}

void ZVAboutWC::connectActions() {
  // The controller is the context object, so a connection ends with it. The actions work out their
  // address at the moment of the press, and a disabled button emits no click.
  const auto wire = [this](QAbstractButton* button, void (ZVAboutWC::*action)()) {
    connect(button, &QAbstractButton::clicked, this, [this, action] { (this->*action)(); });
  };
  wire(aboutZelvaneProductsButton_, &ZVAboutWC::aboutZelvaneProductsButtonPressed);
  wire(aboutCreditsButton_, &ZVAboutWC::aboutCreditsButtonPressed);
  wire(aboutContactUsButton_, &ZVAboutWC::aboutContactUsButtonPressed);
  wire(zelvaneIcon_, &ZVAboutWC::zelvaneLinkButtonPressed);
  wire(faceBookIcon_, &ZVAboutWC::facebookButtonPressed);
  wire(youtubeIcon_, &ZVAboutWC::youtubeButtonPressed);
  wire(twitterIcon_, &ZVAboutWC::twitterButtonPressed);
  wire(termsConditionsButton_, &ZVAboutWC::termsConditionsButtonPressed);
  wire(privacyPolicyButton_, &ZVAboutWC::privacyPolicyButtonPressed);
  wire(howUninstallButton_, &ZVAboutWC::howUninstallButtonPressed);
  // The shortcut belongs to the window and, with Qt's default context, reacts only while that
  // window is active.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window_);
  connect(escape, &QShortcut::activated, this, &ZVAboutWC::enEscButtonPressed);
}

// Runs once, from the constructor, after the controls exist. No configurator is stored yet, so
// applyConfigurator() returns at once and the titles set here are the starting ones; a later
// configurator may replace the contact title.
void ZVAboutWC::awakeFromNib() {
  window_->setMovableByWindowBackground(true);
  for (CustomButton* button : std::initializer_list<CustomButton*>{
           zelvaneIcon_, aboutZelvaneProductsButton_, aboutCreditsButton_, aboutContactUsButton_, faceBookIcon_,
           youtubeIcon_, twitterIcon_, termsConditionsButton_, privacyPolicyButton_, howUninstallButton_}) {
    button->awakeFromNib();
  }
  applyConfigurator();
  aboutContactUsButton_->setTitle(AboutLocalizable::contactUs());
  aboutCreditsButton_->setTitle(AboutLocalizable::credits());
  aboutZelvaneProductsButton_->setTitle(AboutLocalizable::moreApps());
  termsConditionsButton_->setTitle(AboutLocalizable::termsAndConditions());
  privacyPolicyButton_->setTitle(AboutLocalizable::privacyPolicy());
  howUninstallButton_->setTitle(AboutLocalizable::howToUninstall());
  updateLinksEnabled();
}

bool ZVAboutWC::eventFilter(QObject* watched, QEvent* event) {
  // The content has no layout of its own, so Qt sends it a LayoutRequest when a child's size hint
  // changes, for example after a new label text. Placing the rows again keeps them centred.
  if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) layoutViews();
  // The event is only observed: the base class returns false, so the content still handles it.
  return QObject::eventFilter(watched, event);
}

void ZVAboutWC::layoutViews() {
  QWidget* content = window_ ? window_->contentView() : nullptr;
  if (!content) return;
  const int width = content->width();
  if (backgroundContainerView_) backgroundContainerView_->setGeometry(content->rect());
  if (backgroundView_) backgroundView_->setGeometry(backgroundContainerView_->rect());
  headerView_->setGeometry(0, 0, width, kHeaderHeight);
  // The title is a child of the header, so this distance counts from the header's top, which is
  // also the content's top. The cast drops any fraction.
  placeLabel(titleNameLabel_, width, static_cast<int>(titleTopDistance_));
  zelvaneIcon_->setGeometry((width - kLogoSide) / 2, kLogoTop, kLogoSide, kLogoSide);
  placeLabel(logoLabel_, width, kNameTop);
  placeLabel(versionLabel_, width, kVersionTop);
  placeLabel(copyrightLabel_, width, kCopyrightTop);
  delimiterColoredView_->setGeometry(kSeparatorInset, kUpperSeparatorTop, width - 2 * kSeparatorInset, 1);
  placeCentred(informativeButtonsStackView_, width, kInformativeButtonsTop);
  placeCentred(socialIconsRow_, width, kSocialIconsTop);
  delimiterColoredViewDown_->setGeometry(kSeparatorInset, kLowerSeparatorTop, width - 2 * kSeparatorInset, 1);
  // The bottom links keep the right width clear on both sides and move
  // sideways by the centring offset.
  const int margin = static_cast<int>(bottomButtonsStackRightWidth_);
  const int offset = static_cast<int>(stackViewCentering_);
  // Equal filling takes the whole space between the margins, whatever the links need. With a
  // margin of 90, an offset of -2 and a width of 360, the stack starts at 88 and is 180 wide.
  if (bottomStackFillsEqually_) {
    bottomStackView_->setGeometry(margin + offset, kBottomLinksTop, width - 2 * margin, kBottomLinksHeight);
  } else {
    // Here the stack keeps its natural width, capped by the margins. At a width of 360 and a
    // margin of 38 the cap is 284; links needing 200 start at 80 plus the offset.
    const int stackWidth = std::min(width - 2 * margin, bottomStackView_->sizeHint().width());
    bottomStackView_->setGeometry((width - stackWidth) / 2 + offset, kBottomLinksTop, stackWidth, kBottomLinksHeight);
  }
}

void ZVAboutWC::setConfigurator(std::optional<Configurator> configurator) {
  // An empty optional clears the stored configuration, but applyConfigurator() then returns early
  // and the window keeps its last look.
  configurator_ = std::move(configurator);
  applyConfigurator();
}

QString ZVAboutWC::displayedAppName(const std::optional<QString>& defaultAppName, const Bundle& bundle) {
  // Only a missing name falls through to the bundle. An empty string counts as given and is
  // returned as it is.
  if (defaultAppName) return *defaultAppName;
  return bundle.bundleName().value_or(QStringLiteral("App Name"));
}

void ZVAboutWC::applyConfigurator() {
  if (!configurator_ || !window_) return;
  const Configurator configurator = *configurator_;
  window_->setControlsLeading(configurator.controlsLeading);
  window_->setControlsTop(configurator.controlsTop);
  const QString name = displayedAppName(configurator.defaultAppName, Bundle::main());
  const QString windowTitle = AboutLocalizable::aboutApp(name);
  window_->setWindowTitle(windowTitle);
  headerCornerRadius_ = configurator.cornerRadius;
  titleTopDistance_ = configurator.titleTopDistance;
  contentCornerRadius_ = configurator.cornerRadius;
  for (CustomSeparator* separator : {delimiterColoredView_.data(), delimiterColoredViewDown_.data()}) {
    separator->setBackgroundColor(configurator.separatorsColor);
  }
  for (CustomSeparator* separator : {delimiterColoredView_.data(), delimiterColoredViewDown_.data()}) {
    separator->setCustomDrawBody(configurator.separatorDrawBody);
  }
  showStyled(logoLabel_, configurator.aboutLogoLabelTitle, name);
  // This also refreshes the version line, whose style is read from configurator_, so the
  // configuration must be stored before this point. A version set earlier by a caller is replaced
  // here.
  setAppReleaseVersionWithBuildNumber(configurator.getAppReleaseVersionWithBuildNumber);
  showStyled(titleNameLabel_, configurator.dialogHeaderTitle, windowTitle);
  showStyled(copyrightLabel_, configurator.aboutCopyrightLabel, AboutLocalizable::copyright());
  applyButtonImages();
  setBackgroundView(configurator.backgroundView);
  // Must come before the visibility switches, which may override it with 90 for the equal-width
  // bottom row.
  bottomButtonsStackRightWidth_ = configurator.bottomButtonsStackRightWidth;
  applyVisibilitySwitches(configurator);
  // Runs after the switches so that removed controls are skipped and the contact button follows
  // the new configuration. The layout comes last because it reads the values set above.
  updateLinksEnabled();
  layoutViews();
}

void ZVAboutWC::applyButtonImages() {
  // Dereferences the optional without a test; applyConfigurator(), the only caller, has already
  // checked it.
  const Configurator& configurator = *configurator_;
  if (configurator.companyIconSet) {
    zelvaneIcon_->apply(*configurator.companyIconSet);
  } else {
    // With no image set, the one icon serves for all three images, so the logo looks the same in
    // each.
    zelvaneIcon_->setWithImage(configurator.companyIcon, configurator.companyIcon, configurator.companyIcon);
  }
  const QCursor pointingHand(Qt::PointingHandCursor);
  for (HoverCustomButton* icon : {faceBookIcon_.data(), youtubeIcon_.data(), twitterIcon_.data()}) {
    icon->setUseCursor(pointingHand);
  }
  setIconContent(*faceBookIcon_, configurator.faceBookIcon);
  setIconContent(*youtubeIcon_, configurator.youtubeIcon);
  setIconContent(*twitterIcon_, configurator.twitterIcon);
  for (HoverCustomButton* button :
       {aboutZelvaneProductsButton_.data(), aboutCreditsButton_.data(), aboutContactUsButton_.data()}) {
    // The credits button may have been deleted by an earlier configuration, so the pointer is
    // tested before use.
    if (!button) continue;
    button->apply(configurator.buttonsImagesSet);
    // The optional style goes on after the images, so where both set the same property the style
    // is applied last.
    if (configurator.button1Style) button->apply(*configurator.button1Style);
  }
  for (CustomButton* link : {termsConditionsButton_.data(), privacyPolicyButton_.data(), howUninstallButton_.data()}) {
    if (!link) continue;
    if (configurator.button2Style) link->apply(*configurator.button2Style);
    link->setUseCursor(pointingHand);
  }
}

void ZVAboutWC::applyVisibilitySwitches(const Configurator& configurator) {
  // This switch wins over the contact one: privacy and uninstall links are both hidden and only
  // the terms link stays in the bottom row. The privacy page moves to the contact button's title.
  if (configurator.showOnlyTermsAndConditions) {
    aboutContactUsButton_->setTitle(AboutLocalizable::privacyPolicy());
    privacyPolicyButton_->setHidden(true);
    howUninstallButton_->setHidden(true);
  } else if (!configurator.haveContactUsWindow) {
    // Without a contact window the contact button stands in for the privacy link, so the link
    // below is hidden to avoid showing the page twice. aboutContactUsButtonPressed() tests the
    // same flag and opens contactAddress().
    aboutContactUsButton_->setTitle(AboutLocalizable::privacyPolicy());
    privacyPolicyButton_->setHidden(true);
    bottomStackFillsEqually_ = true;
    // Equal stretch makes the visible links share the row; a hidden widget takes no space in a Qt
    // layout, so its stretch has no effect.
    for (int index = 0; index < bottomStackLayout_->count(); ++index) bottomStackLayout_->setStretch(index, 1);
    bottomButtonsStackRightWidth_ = 90.0;
    stackViewCentering_ = -2.0;
  }
  // Each removal happens once: the control is gone afterwards.
  if (configurator.shouldHideCreditsLink && aboutCreditsButton_ &&
      informativeButtonsLayout_->indexOf(aboutCreditsButton_) >= 0) {
    aboutCreditsButton_->setTitle(QString());
    removeArrangedView(*informativeButtonsLayout_, *aboutCreditsButton_);
  }
  if (configurator.isHidenHowToUninstallLink && howUninstallButton_ &&
      bottomStackLayout_->indexOf(howUninstallButton_) >= 0) {
    removeArrangedView(*bottomStackLayout_, *howUninstallButton_);
    // One link fewer remains, and the gap grows from 24 to 50.
    bottomStackLayout_->setSpacing(50);
  }
}

void ZVAboutWC::setAppReleaseVersionWithBuildNumber(const QString& version) {
  appReleaseVersionWithBuildNumber_ = version;
  updateVersionLabel();
}

void ZVAboutWC::updateVersionLabel() {
  // Before a configurator is stored there is no style to draw with, so the text is only kept in
  // the member.
  if (!configurator_ || !versionLabel_) return;
  showStyled(versionLabel_, configurator_->aboutVersionLabel,
             AboutLocalizable::versionDescription(appReleaseVersionWithBuildNumber_));
}

void ZVAboutWC::setBackgroundView(QWidget* view) {
  // Applying the same configuration again passes the view already installed. Without this test
  // that view would be scheduled for deletion and then put back.
  if (backgroundView_ && backgroundView_ == view) return;
  if (backgroundView_) {
    backgroundView_->hide();
    // The old view is hidden at once but destroyed only when control returns to the event loop. A
    // null argument therefore simply removes the background.
    backgroundView_->deleteLater();
  }
  backgroundView_ = view;
  if (!view || !backgroundContainerView_) return;
  view->setParent(backgroundContainerView_);
  view->lower();
  view->setGeometry(backgroundContainerView_->rect());
  // Needed because setParent() hides a widget, even one that was visible before.
  view->show();
}

void ZVAboutWC::updateLinksEnabled() {
  // Accepts null because the credits and uninstall buttons may have been removed.
  const auto enable = [](CustomButton* button, bool enabled) {
    if (button) button->setEnabled(enabled);
  };
  // Each test here uses the same address as the button's press action. Change both together, or a
  // button could be enabled and open nothing.
  enable(aboutZelvaneProductsButton_, productsAddress().has_value());
  enable(aboutCreditsButton_, creditsAddress().has_value());
  // The contact button opens a page only when there is no contact window.
  const bool contactsWindow = !configurator_ || configurator_->haveContactUsWindow;
  enable(aboutContactUsButton_, contactsWindow || contactAddress().has_value());
  enable(zelvaneIcon_, homeAddress().has_value());
  enable(faceBookIcon_, ZVAboutLinks::facebook().url().has_value());
  enable(youtubeIcon_, ZVAboutLinks::youtube().url().has_value());
  enable(twitterIcon_, ZVAboutLinks::twitter().url().has_value());
  enable(termsConditionsButton_, ZVAboutLinks::termsConditions().url().has_value());
  enable(privacyPolicyButton_, ZVAboutLinks::privacyPolicy().url().has_value());
  enable(howUninstallButton_, uninstallAddress().has_value());
}

std::optional<QUrl> ZVAboutWC::productsAddress() const {
  if (!configurator_) return std::nullopt;
  return ZVAboutLinks::downloads(configurator_->aboutLinkSource).url();
}

std::optional<QUrl> ZVAboutWC::homeAddress() const {
  if (!configurator_) return std::nullopt;
  return ZVAboutLinks::zelvane(configurator_->aboutLinkSource).url();
}

std::optional<QUrl> ZVAboutWC::creditsAddress() const {
  if (!configurator_ || configurator_->shouldHideCreditsLink) return std::nullopt;
  return ZVAboutLinks::credits().url();
}

// The contact button opens the privacy page, in line with the title it receives when there is no
// contact window.
std::optional<QUrl> ZVAboutWC::contactAddress() const { return ZVAboutLinks::privacyPolicy().url(); }

std::optional<QUrl> ZVAboutWC::uninstallAddress() const {
  // This address comes from the configurator rather than from ZVAboutLinks. A hidden link, a
  // missing URL or an invalid one all give none, so the button is disabled.
  if (!configurator_ || configurator_->isHidenHowToUninstallLink || !configurator_->howUninstallURL) return std::nullopt;
  if (!configurator_->howUninstallURL->isValid()) return std::nullopt;
  return configurator_->howUninstallURL;
}

void ZVAboutWC::open(const std::optional<QUrl>& address) {
  // Absent and invalid addresses are ignored, so the press actions can pass on whatever the
  // address methods return.
  if (address && address->isValid()) DesktopOpener::open(*address);
}

void ZVAboutWC::aboutZelvaneProductsButtonPressed() { open(productsAddress()); }

void ZVAboutWC::aboutCreditsButtonPressed() { open(creditsAddress()); }

void ZVAboutWC::aboutContactUsButtonPressed() {
  if (configurator_ && !configurator_->haveContactUsWindow) {
    open(contactAddress());
    return;
  }
  // Calling an empty std::function throws, so a press without a registered callback does nothing.
  if (onContactUs_) onContactUs_();
}

void ZVAboutWC::zelvaneLinkButtonPressed() { open(homeAddress()); }

void ZVAboutWC::facebookButtonPressed() { open(ZVAboutLinks::facebook().url()); }

void ZVAboutWC::youtubeButtonPressed() { open(ZVAboutLinks::youtube().url()); }

void ZVAboutWC::twitterButtonPressed() { open(ZVAboutLinks::twitter().url()); }

void ZVAboutWC::termsConditionsButtonPressed() { open(ZVAboutLinks::termsConditions().url()); }

void ZVAboutWC::privacyPolicyButtonPressed() { open(ZVAboutLinks::privacyPolicy().url()); }

void ZVAboutWC::howUninstallButtonPressed() { open(uninstallAddress()); }

void ZVAboutWC::enEscButtonPressed() {
  if (window_) window_->close();
}
