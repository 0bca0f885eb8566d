/*
 * Builds a guidance window once, in the constructor, and fills it from a Configurator whenever one
 * is set. present shows it as a sheet or a free window and sets isAnimating_, after which
 * eventFilter starts, pauses and resumes the icon's bounce as the window shows and hides. The
 * close button, the notification that the application became active and the end of a drag on the
 * icon all lead to dismiss, which picks the way of closing that fits the way of showing. The
 * window may be destroyed by others first, so it is held through a guarded pointer.
 */
#include "accessview/ZVFullDiskAccessWC.h"

#include "accessview/BackgroundViewReplacement.h"
#include "accessview/FullDiskAccessWindowLocalizable.h"
#include "accessview/ZVDraggableLogoView.h"
#include "accessview/ZVFullDiskAccessManager.h"
#include "appstyle/AttributedStringLayout.h"
#include "desktop/DesktopOpener.h"
#include "foundation/MacOSVersion.h"
#include "uikit/AttributedStringGenerator.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ButtonWithPointingHandCursor.h"
#include "uikit/ColoredView.h"
#include "uikit/TabsSheets.h"
#include "uikit/ViewPinning.h"
#include "uikit/WindowCentering.h"
#include "uikit/WindowStyle.h"
#include "uikit/WindowWithCustomControls.h"
#include "uikit/ZVTextViewContainer.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr QSize kFullDiskWindowSize(580, 300);
constexpr QSize kLogoContainerSize(168, 168);
constexpr QSize kLogoSize(104, 104);
constexpr int kBounceDurationMs = 1200;

// A flat button shows the styled title's text in the font and colour of its
// first range.
void showAttributedTitle(QPushButton& button, const AttributedString& title) {
  button.setText(title.text);
  // A title without ranges leaves the button's font and colour as they are, including those of an
  // earlier styled title.
  if (title.formats.isEmpty()) return;
  const QTextCharFormat& format = title.formats.first().format;
  button.setFont(format.font());
  if (format.hasProperty(QTextFormat::ForegroundBrush)) {
    QPalette palette = button.palette();
    palette.setColor(QPalette::ButtonText, format.foreground().color());
    button.setPalette(palette);
  }
}

}  // namespace

// systemVersion_ is a plain pointer, so a version given to setSystemVersion has to live as long as
// this object uses it.
ZVFullDiskAccessWC::ZVFullDiskAccessWC(bool showAsSheet, bool isMovable)
    : showAsSheet_(showAsSheet), isMovable_(isMovable), systemVersion_(&MacOSVersion::GetInstance()) {
  observers_.observe(QString::fromLatin1(ZVFullDiskAccessManager::kDidBecomeActiveNotification),
                     [this](const Notification&) { closeIfAccessGranted(); });
  loadWindow();
}

// The window may have gone with a parent it was shown on; the observation
// goes with observers_.
ZVFullDiskAccessWC::~ZVFullDiskAccessWC() {
  // The filter comes off first, so events sent while the window is torn down do not reach
  // eventFilter. If the window is already gone, the guarded pointer is null and the delete does
  // nothing.
  if (window_) window_->removeEventFilter(this);
  delete window_.data();
}

// The window's layout: the icon's rounded container on the left, the texts
// and the link on the right, the close button at the top-left corner.
void ZVFullDiskAccessWC::loadWindow() {
  window_ = new WindowWithCustomControls(QRect(QPoint(0, 0), kFullDiskWindowSize), WindowStyleMask::closable);
  window_->setFixedSize(kFullDiskWindowSize);
  window_->installEventFilter(this);
  filteredWindow_ = window_;

  auto* contentView = new ColoredView;
  contentView->setBackgroundColor(QColor(0x1B, 0x26, 0x35));
  window_->setContentView(contentView);
  mainViewContainer_ = new QWidget;
  ViewPinning::addSubviewFillingContainer(*contentView, *mainViewContainer_);

  // The layout sits in a child of its own because mainViewContainer_ is also the container handed
  // over for the configurator's background view.
  auto* content = new QWidget;
  ViewPinning::addSubviewFillingContainer(*mainViewContainer_, *content);
  auto* columns = new QHBoxLayout(content);
  // Of the 580 width the margins take 80, the icon's container 168 and the spacing 32, which
  // leaves 300 for the texts.
  columns->setContentsMargins(40, 56, 40, 32);
  columns->setSpacing(32);

  logoContainer_ = new ColoredView;
  logoContainer_->setFixedSize(kLogoContainerSize);
  // The icon is in no layout, so the container's resizes are watched and placeLogo centres it
  // again.
  logoContainer_->installEventFilter(this);
  logoImageView_ = new ZVDraggableLogoView(logoContainer_);
  logoImageView_->resize(kLogoSize);
  columns->addWidget(logoContainer_, 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(8);
  titleLabel_ = new AttributedTextField;
  subtitleLabel_ = new AttributedTextField;
  textView_ = new ZVTextViewContainer;
  textView_->disableTextSelection();
  readMoreButton_ = new ButtonWithPointingHandCursor;
  readMoreButton_->setFlat(true);
  readMoreButton_->setText(FullDiskAccessWindowLocalizable::readMoreBtnTitle());
  connect(readMoreButton_, &QPushButton::clicked, this, [this] { openLink(); });
  texts->addWidget(titleLabel_);
  texts->addWidget(subtitleLabel_);
  texts->addSpacing(8);
  texts->addWidget(textView_);
  texts->addWidget(readMoreButton_, 0, Qt::AlignLeft);
  texts->addStretch(1);
  columns->addLayout(texts, 1);

  logoAnimation_ = new QVariantAnimation(this);
  logoAnimation_->setDuration(kBounceDurationMs);
  // Loops without end. The first and last offsets are both 0, so one round runs into the next
  // without a jump.
  logoAnimation_->setLoopCount(-1);
  const std::vector<double> offsets = logoBounceOffsets();
  for (size_t index = 0; index < offsets.size(); ++index) {
    // Keys must lie from 0 to 1: with 172 offsets, index 0 gives 0 and index 171 gives 1, about 7
    // ms apart. The casts keep the division from being done in whole numbers.
    logoAnimation_->setKeyValueAt(double(index) / double(offsets.size() - 1), offsets[index]);
  }
  connect(logoAnimation_, &QVariantAnimation::valueChanged, this,
          [this](const QVariant& value) { placeLogo(value.toDouble()); });
  // Centres the icon before the animation has sent its first value.
  placeLogo(0);
}

// An empty value is stored but changes nothing on screen; openLink then has no address to open.
void ZVFullDiskAccessWC::setConfigurator(std::optional<Configurator> configurator) {
  configurator_ = std::move(configurator);
  if (configurator_) applyConfigurator(*configurator_);
}

void ZVFullDiskAccessWC::applyConfigurator(const Configurator& configurator) {
  logoImageView_->setListener(this);
  logoImageView_->setBundle(configurator.bundle);
  // setBundle keeps only the bundle that is dragged, so the icon has to be set separately.
  logoImageView_->setImage(configurator.bundle.icon());
  setupWindow(configurator);
  BackgroundViewReplacement::replace(backgroundView_, configurator.backgroundView, mainViewContainer_);
  applyTexts(configurator);
  applyLogoContainer(configurator.logoContainerConfig);
}

// No titled style to take away here: the window has no system frame.
void ZVFullDiskAccessWC::setupWindow(const Configurator& configurator) {
  if (!window_) return;
  window_->setMovableByWindowBackground(isMovable_);
  if (auto* contentView = qobject_cast<ColoredView*>(window_->contentView())) {
    contentView->setCornerRadius(configurator.windowCornerRadius);
  }
  // Only the sign counts: a level of 1 and one of 25 float alike.
  const bool floats = configurator.windowLevel > 0;
  // Changing a window flag hides a visible window until it is shown again, so the flag is touched
  // only when it differs.
  if (window_->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != floats) {
    window_->setWindowFlag(Qt::WindowStaysOnTopHint, floats);
  }
  // The close button goes through dismiss rather than a plain close, so that a sheet is ended as a
  // sheet. Escape acts as the same button.
  window_->setTarget([this] { dismiss(); }, NSWindowButton::closeButton);
  window_->setKeyEquivalent(QStringLiteral("\x1b"), NSWindowButton::closeButton);
  window_->setControlsTop(configurator.windowControlsTop);
  window_->setControlsLeading(configurator.windowControlsLeading);
}

// A missing style leaves the text of that field as it was, while the visibility of the subtitle
// and the link is set in either case.
void ZVFullDiskAccessWC::applyTexts(const Configurator& configurator) {
  if (configurator.titleStyle) {
    titleLabel_->setAttributedStringValue(configurator.titleStyle->convert(FullDiskAccessWindowLocalizable::windowTitle()));
  }
  subtitleLabel_->setVisible(configurator.showSubtitle);
  if (configurator.subtitleStyle) {
    subtitleLabel_->setAttributedStringValue(
        configurator.subtitleStyle->convert(FullDiskAccessWindowLocalizable::windowSubtitle()));
  }
  if (configurator.generalTextStyle) {
    // The name goes into markup, so it is escaped first.
    const QString name = configurator.generalTextStyle->escape(configurator.bundle.appName());
    const QString description = systemVersion_->isMacOSHasVersion(QStringLiteral("13.0.0"), false, true)
                                    ? FullDiskAccessWindowLocalizable::windowDescriptionNewWithAppName(name)
                                    : FullDiskAccessWindowLocalizable::windowDescriptionOldWithAppName(name);
    AttributedString text = configurator.generalTextStyle->convert(description);
    if (configurator.linkTextAttributes) {
      // The link attributes go in after the conversion, since only then are the anchor ranges
      // known. Merging overrides the properties they carry and keeps the rest of the range's
      // format.
      for (auto& range : text.formats) {
        if (range.format.isAnchor()) range.format.merge(*configurator.linkTextAttributes);
      }
    }
    textView_->setText(*AttributedStringLayout::textDocument(text));
  }
  readMoreButton_->setVisible(configurator.showLinkButton);
  // Without a link style the button keeps its present title, at first the plain one from
  // loadWindow.
  if (configurator.linkStyle) {
    showAttributedTitle(*readMoreButton_, configurator.linkStyle->convert(FullDiskAccessWindowLocalizable::readMoreBtnTitle()));
  }
}

void ZVFullDiskAccessWC::applyLogoContainer(const LogoContainerConfigurator& config) {
  logoContainer_->setBackgroundColor(config.backgroundColor);
  logoContainer_->setCornerRadius(config.cornerRadius);
  logoContainer_->setBorderColor(config.borderColor);
  logoContainer_->setBorderWidth(config.borderWidth);
  // The shadow belongs to the icon, not to its container. A new effect is made each time because
  // setGraphicsEffect takes ownership and deletes the one before.
  auto* shadow = new QGraphicsDropShadowEffect;
  shadow->setBlurRadius(9.0);
  shadow->setOffset(0, 0);
  shadow->setColor(QColor(0, 0, 0, qRound(0.12 * 255)));
  logoImageView_->setGraphicsEffect(shadow);
}

void ZVFullDiskAccessWC::present(QWidget* parent, std::function<void()> completion) {
  if (!window_ || !parent) {
    if (completion) completion();
    return;
  }
  // On a first call the window is usually still hidden, so startLogoAnimation does nothing and the
  // flag lets eventFilter start the bounce at the Show event. The flag is never cleared, so later
  // showings resume it.
  if (!isAnimating_) {
    startLogoAnimation();
    isAnimating_ = true;
  }
  if (showAsSheet_) {
    // The completion is moved into the sheet and runs when that ends, so this branch must return
    // before the call at the bottom.
    Tabs::zv_beginSheetCompletion(*parent, *window_, std::move(completion));
    return;
  }
  // A window already on screen is brought forward where it stands; only a hidden one is centred,
  // and that before it shows.
  if (window_->isVisible()) {
    window_->raise();
    window_->activateWindow();
  } else {
    WindowCentering::placeInTheCenterOfTheWindow(*window_, *parent);
    window_->show();
  }
  if (completion) completion();
}

void ZVFullDiskAccessWC::dismiss() {
  if (!window_) return;
  if (showAsSheet_) {
    Tabs::endSheetOrRequestClose(*window_, std::nullopt);
  } else {
    window_->close();
  }
}

void ZVFullDiskAccessWC::closeIfAccessGranted() {
  // Probes with the version set on this object, which may differ from the system's.
  if (ZVFullDiskAccessManager::fullAccessGranted(*systemVersion_)) dismiss();
}

void ZVFullDiskAccessWC::openLink() {
  if (configurator_ && configurator_->linkToOpen) DesktopOpener::open(*configurator_->linkToOpen);
}

// Four bounces, each half the height of the one before, then a rest.
std::vector<double> ZVFullDiskAccessWC::logoBounceOffsets() {
  static const std::vector<double> offsets = [] {
    std::vector<double> values;
    const std::pair<int, double> bounces[] = {{60, 1.5}, {30, 0.75}, {15, 0.375}, {7, 0.1666}};
    for (const auto& [steps, rise] : bounces) {
      // Each bounce is a parabola that is back at 0 at step rise / 0.025: 1.5 gives 60 steps, 0.75
      // gives 30 and 0.375 gives 15. The first peaks at step 30 with 45 - 22.5 = 22.5, the second
      // at step 15 with 5.625. The last would reach 0 between steps 6 and 7, so its 7 steps, 0 to
      // 6, stay above the ground.
      for (int step = 0; step < steps; ++step) values.push_back(step * rise - 0.025 * step * step);
    }
    // The bounces make 60 + 30 + 15 + 7 = 112 values, and the rest brings them to 172.
    values.insert(values.end(), 60, 0.0);
    return values;
  }();
  return offsets;
}

// The bounce runs only while the window shows.
void ZVFullDiskAccessWC::startLogoAnimation() {
  if (window_ && window_->isVisible()) logoAnimation_->start();
}

void ZVFullDiskAccessWC::placeLogo(double offset) {
  // Kept even when nothing can be moved, so that a resize can place the icon again at the same
  // height of its bounce.
  logoOffset_ = offset;
  if (!logoImageView_ || !logoContainer_) return;
  const QRect bounds = logoContainer_->rect();
  // A container of 168 and an icon of 104 give an origin of 32; at the 22.5 peak the icon moves up
  // 23, to y 9.
  const QPoint origin((bounds.width() - kLogoSize.width()) / 2, (bounds.height() - kLogoSize.height()) / 2);
  // The bounce rises: up is towards smaller y here.
  logoImageView_->move(origin - QPoint(0, qRound(offset)));
}

bool ZVFullDiskAccessWC::eventFilter(QObject* watched, QEvent* event) {
  // Before the first present, showing or hiding the window leaves the animation alone.
  if (watched == filteredWindow_ && isAnimating_) {
    if (event->type() == QEvent::Show) {
      // A paused bounce goes on from where it stopped; start is for one that has not run yet.
      if (logoAnimation_->state() == QAbstractAnimation::Paused) {
        logoAnimation_->resume();
      } else if (logoAnimation_->state() == QAbstractAnimation::Stopped) {
        logoAnimation_->start();
      }
    } else if (event->type() == QEvent::Hide && logoAnimation_->state() == QAbstractAnimation::Running) {
      logoAnimation_->pause();
    }
  }
  if (event->type() == QEvent::Resize && watched == logoContainer_) placeLogo(logoOffset_);
  // The event is only observed, and the base class's answer lets it go on to its widget.
  return QObject::eventFilter(watched, event);
}
