/*
 * Draws a miniature settings window from fixed coordinates and lays magnified circles over it. The
 * constructor makes the circles, hidden, then builds backgrounds, tabs, panel and lock on one
 * canvas widget. applyConfig() later fills the circles from the stored config, places them through
 * the help layout and switches on the scale. At scale 1 the canvas shows itself as an ordinary
 * child; with the scale on it is hidden and paintEvent() renders it instead. The parts are held
 * through QPointers, hence the null checks before use.
 */
#include "accessview/GrantAccessHelpViewController.h"

#include "accessview/GAFirstStep.h"
#include "accessview/GAHelpLayoutViewController.h"
#include "accessview/GAImageView.h"
#include "accessview/GAMagnifiedContainer.h"
#include "accessview/GAPackageImages.h"
#include "accessview/GASecondStep.h"
#include "accessview/GASectionsTable.h"
#include "accessview/GASelectedTabView.h"
#include "accessview/GAStyles.h"
#include "accessview/GATextStyle.h"
#include "accessview/GAThirdStep.h"
#include "accessview/GrantAccessHelpViewLocalizable.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColoredView.h"
#include "uikit/ViewPinning.h"

#include <QHBoxLayout>
#include <QPainter>
#include <array>

namespace {

// The miniature's parts, in the picture's coordinates.
const QRect kDarkBody(0, 44, 370, 236);
// The list starts 16 from the left and the panel ends at 156 + 198 = 354 of 370, so both sides
// keep 16, with 10 between the two.
const QRect kSectionsList(16, 56, 130, 189);
const QRect kAppsPanel(156, 56, 198, 210);
// This and the next are relative to the apps panel, not the picture. The list ends at 8 + 182 =
// 190 of 198 and at 44 + 158 = 202 of 210, which leaves 8 on the right and below.
const QRect kPanelSentence(8, 5, 184, 38);
const QRect kPanelAppsList(8, 44, 182, 158);
// The lock and its text lie on the light background, below the dark body's end at 44 + 236 = 280.
const QRect kLock(18, 290, 14, 17);
const QRect kLockText(38, 294, 220, 10);
constexpr int kTabsTop = 16;
constexpr int kTabBarHeight = 13;
constexpr int kTabTitleHeight = 11;
// The stack sits so that the pill drawn over the last tab's frame (3 to the
// right, 8 wider, 1 higher) is centred on its title.
const QPoint kTabsStackOrigin(7, -1);
// Added on both sides, so a title is 16 wider than its text.
constexpr int kTabTitlePadding = 8;
constexpr int kTabBarTrailing = 13;

// The tabs' titles, in tab order.
constexpr std::array<QString (*)(), 4> kTabTitles = {
    &GrantAccessHelpViewLocalizable::tabGeneral, &GrantAccessHelpViewLocalizable::tabFileVault,
    &GrantAccessHelpViewLocalizable::tabFirevall, &GrantAccessHelpViewLocalizable::tabPrivacy};

const LayoutAttributes kPinnedEdges = {LayoutAttribute::left, LayoutAttribute::top, LayoutAttribute::width,
                                       LayoutAttribute::height};

}  // namespace

// Virtual methods reached from buildMiniature() run this class's versions, because a subclass's
// part does not exist yet.
GrantAccessHelpViewController::GrantAccessHelpViewController(QWidget* parent)
    : QWidget(parent), canvas_(new QWidget(this)) {
  helpLayoutViewController_ = new GAHelpLayoutViewController;
  sectionsTable_ = new GASectionsTable;
  firstHelp_ = new GAMagnifiedContainer;
  secondHelp_ = new GAMagnifiedContainer;
  thirdHelp_ = new GAMagnifiedContainer;
  // Kept with the picture until they are placed.
  for (QWidget* child : std::initializer_list<QWidget*>{helpLayoutViewController_, sectionsTable_, firstHelp_,
                                                        secondHelp_, thirdHelp_}) {
    child->setParent(canvas_);
    // Without this an unplaced child would appear together with the canvas.
    child->hide();
  }
  // Must precede the use of rect() below. The resize event of a widget not yet shown waits until
  // it is shown, so resizeEvent() cannot size the canvas here.
  resize(kWidth, kHeight);
  canvas_->setGeometry(rect());
  buildMiniature();
}

GrantAccessHelpViewController::~GrantAccessHelpViewController() = default;

// Creation order is stacking order: of two siblings the later one lies on top, so the light
// background comes before the dark body that covers its middle.
void GrantAccessHelpViewController::buildMiniature() {
  bgLightView_ = new ColoredView(canvas_);
  bgLightView_->setGeometry(canvas_->rect());
  bgDarkView_ = new ColoredView(canvas_);
  bgDarkView_->setGeometry(kDarkBody);
  tabsBGView_ = new GASelectedTabView(canvas_);
  tabsStackView_ = new QWidget(tabsBGView_);
  auto* tabsLayout = new QHBoxLayout(tabsStackView_);
  tabsLayout->setContentsMargins(0, 0, 0, 0);
  tabsLayout->setSpacing(0);
  for (size_t index = 0; index < kTabTitles.size(); ++index) {
    auto* title = new AttributedTextField;
    title->setTextAlignment(Qt::AlignHCenter);
    tabsLayout->addWidget(title);
  }
  leftContainerView_ = new QWidget(canvas_);
  leftContainerView_->setGeometry(kSectionsList);
  rightContainerView_ = new ColoredView(canvas_);
  rightContainerView_->setGeometry(kAppsPanel);
  sectionDescriptionLabel_ = new AttributedTextField(rightContainerView_);
  sectionDescriptionLabel_->setGeometry(kPanelSentence);
  rightPanelListBgImageView_ = new GAImageView(rightContainerView_);
  rightPanelListBgImageView_->setGeometry(kPanelAppsList);
  lockImageView_ = new GAImageView(canvas_);
  lockImageView_->setGeometry(kLock);
  lockDescriptionLabel_ = new AttributedTextField(canvas_);
  lockDescriptionLabel_->setGeometry(kLockText);

  // What loading the view does.
  rightPanelListBgImageView_->setImage(GAPackageImages::image(QStringLiteral("pref_ga_appslist_bg")));
  lockImageView_->setImage(GAPackageImages::image(QStringLiteral("pref_ga_lock_icon")));
  bgLightView_->setCornerRadius(10);
  bgLightView_->setBackgroundColor(GAStyles::lightBackgroundColor());
  bgDarkView_->setBackgroundColor(GAStyles::darkBackgroundColor());
  if (leftContainerView_ && sectionsTable_) {
    ViewPinning::addSubviewPinningEdges(*leftContainerView_, *sectionsTable_, kPinnedEdges);
    // Undoes the constructor's hide(), now that the table has its place.
    sectionsTable_->show();
  }
  setupRightPanel();
  updateTabTitles();
  updateLockDescription();
  viewDidLayout();
}

void GrantAccessHelpViewController::setupRightPanel() {
  if (rightContainerView_) {
    rightContainerView_->setCornerRadius(4);
    rightContainerView_->setBackgroundColor(GAStyles::rightPanelBackgroundColor());
    rightContainerView_->setBorderWidth(1);
    rightContainerView_->setBorderColor(GAStyles::rightPanelBorderColor());
  }
  if (sectionDescriptionLabel_) {
    sectionDescriptionLabel_->setAttributedStringValue(GATextStyle::attributed(
        GrantAccessHelpViewLocalizable::secrionDescription(), 7, GAStyles::secondaryTextColor()));
  }
}

void GrantAccessHelpViewController::updateTabTitles() {
  if (!tabsStackView_ || !tabsStackView_->layout()) return;
  QLayout* arranged = tabsStackView_->layout();
  for (int index = 0; index < arranged->count(); ++index) {
    auto* title = qobject_cast<AttributedTextField*>(arranged->itemAt(index)->widget());
    if (!title) continue;
    // The table holds functions rather than strings, so it can be constexpr and the texts are
    // looked up at each call.
    const QString text =
        index < static_cast<int>(kTabTitles.size()) ? kTabTitles[static_cast<size_t>(index)]() : QString();
    title->setAttributedStringValue(GATextStyle::attributed(text, 7, GAStyles::secondaryTextColor(), -0.3f));
  }
  // New texts have new widths, so the bar is measured again.
  layoutTabs();
}

// Sizes the bar from its titles and centres it in the picture. Texts 20, 30, 25 and 25 wide give
// titles of 36, 46, 41 and 41, a stack of 164, a bar of 7 + 164 + 13 = 184 and a left edge of (370
// - 184) / 2 = 93.
void GrantAccessHelpViewController::layoutTabs() {
  if (!tabsStackView_ || !tabsBGView_ || !tabsStackView_->layout()) return;
  QLayout* arranged = tabsStackView_->layout();
  int stackWidth = 0;
  for (int index = 0; index < arranged->count(); ++index) {
    auto* title = qobject_cast<AttributedTextField*>(arranged->itemAt(index)->widget());
    if (!title) continue;
    const int titleWidth = title->naturalSize().width() + 2 * kTabTitlePadding;
    title->setFixedSize(titleWidth, kTabTitleHeight);
    stackWidth += titleWidth;
  }
  const int barWidth = kTabsStackOrigin.x() + stackWidth + kTabBarTrailing;
  tabsBGView_->setGeometry((kWidth - barWidth) / 2, kTabsTop, barWidth, kTabBarHeight);
  // The stack's shift of 7 equals the shift of the pill's centre, 3 + 8 / 2. Vertically, -1 + (13
  // - 11) / 2 + 1 = 1, so the titles take 1 to 12 of the bar's 13.
  tabsStackView_->setGeometry(kTabsStackOrigin.x(), kTabsStackOrigin.y() + (kTabBarHeight - kTabTitleHeight) / 2 + 1,
                              stackWidth, kTabTitleHeight);
  // Applies the new sizes now; otherwise the titles could keep their old frames until the event
  // loop handles the layout request.
  arranged->activate();
}

void GrantAccessHelpViewController::updateLockDescription() {
  if (!lockDescriptionLabel_) return;
  lockDescriptionLabel_->setAttributedStringValue(GATextStyle::attributed(
      GrantAccessHelpViewLocalizable::lockDescription(), 6, GAStyles::secondaryTextColor()));
}

void GrantAccessHelpViewController::viewDidLayout() {
  if (!tabsStackView_ || !tabsBGView_ || !tabsStackView_->layout()) return;
  QLayout* arranged = tabsStackView_->layout();
  if (arranged->count() > 0) tabsBGView_->setLastTab(arranged->itemAt(arranged->count() - 1)->widget());
  tabsBGView_->update();
}

// Reads the stored config, since setConfig() alone changes nothing on screen. The empty type adds
// no circles but still takes the scale.
void GrantAccessHelpViewController::applyConfig() {
  switch (config_.type) {
    case GrantAccessHelpViewType::granted:
      showGranted();
      break;
    case GrantAccessHelpViewType::displaySteps:
      showSteps();
      break;
    case GrantAccessHelpViewType::empty:
      break;
  }
  if (config_.useScale) {
    // The picture is painted by this view at the smaller scale instead of
    // being shown at full size.
    sublayerScale_ = kScale;
    canvas_->hide();
  }
  update();
}

void GrantAccessHelpViewController::placeHelpLayout() {
  if (!helpLayoutViewController_) return;
  ViewPinning::addSubviewPinningEdges(*canvas_, *helpLayoutViewController_, kPinnedEdges);
  helpLayoutViewController_->show();
  // The layout became a canvas child before the miniature's parts and would otherwise lie beneath
  // them.
  helpLayoutViewController_->raise();
}

// Each step is created as a child of its circle and then handed to it. The circles are configured
// first, then placed, and the badge is corrected last, because that needs its position on the
// canvas.
void GrantAccessHelpViewController::showSteps() {
  if (!firstHelp_ || !secondHelp_ || !thirdHelp_) return;
  auto* firstStep = new GAFirstStep(firstHelp_);
  auto* thirdStep = new GAThirdStep(thirdHelp_);
  thirdStep->setConfig(GAThirdStepConfig{config_.appName, config_.appIcon});
  thirdStep->updateContent();
  auto* secondStep = new GASecondStep(secondHelp_);

  using Top = GAMagnifiedContainerTopContentType;
  firstHelp_->configure({firstStep, Top::label(1), 74, 0, 0, 2, 14});
  secondHelp_->configure({secondStep, Top::label(2), 120, 5, 3, 0, 0});
  thirdHelp_->configure({thirdStep, Top::label(3), 150, 7, 0, 0, 0});
  placeHelpLayout();
  // The second slot shows the third step and the third slot the second.
  if (helpLayoutViewController_) {
    helpLayoutViewController_->setViews(firstHelp_, thirdHelp_, secondHelp_, GrantAccessHelpViewType::displaySteps);
  }
  keepFirstBadgeInside();
}

// Moves the first badge down just far enough to stay in the picture: a top at -6 moves it by 6, a
// top at 0 or below that edge stays. The flag is set in both cases, so this takes effect once. The
// search confirms that the canvas is an ancestor, as mapTo() requires.
void GrantAccessHelpViewController::keepFirstBadgeInside() {
  QWidget* badge = firstHelp_ ? firstHelp_->topContentView() : nullptr;
  if (!badge || firstStepTopContentToTopConstraint_ || !view(*canvas_, *badge)) return;
  firstStepTopContentToTopConstraint_ = true;
  const int top = badge->mapTo(canvas_, QPoint(0, 0)).y();
  if (top < 0) badge->move(badge->x(), badge->y() - top);
}

bool GrantAccessHelpViewController::view(const QWidget& container, const QWidget& view) const {
  for (const QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // The parameter hides the method of the same name, hence this->. A container is not its own
    // descendant, so searching a widget for itself gives false.
    if (child == &view || this->view(*child, view)) return true;
  }
  return false;
}

// Fills the middle slot alone, with the third circle carrying an image instead of a number; the
// other two slots get null.
void GrantAccessHelpViewController::showGranted() {
  if (!thirdHelp_) return;
  auto* thirdStep = new GAThirdStep(thirdHelp_);
  // The running application's own icon, whatever icon the config carries.
  thirdStep->setConfig(GAThirdStepConfig{config_.appName, GAPackageImages::image(QStringLiteral("NSApplicationIcon"))});
  thirdStep->updateContent();
  thirdHelp_->configure({thirdStep, GAMagnifiedContainerTopContentType::image(), 150, 7, 0, 24, 19});
  placeHelpLayout();
  if (helpLayoutViewController_) {
    helpLayoutViewController_->setViews(nullptr, thirdHelp_, nullptr, GrantAccessHelpViewType::granted);
  }
}

void GrantAccessHelpViewController::paintEvent(QPaintEvent*) {
  // At scale 1 the canvas is visible and paints itself.
  if (sublayerScale_ == 1) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Shrunk towards the lower left corner, the design's origin.
  painter.translate(0, height() * (1 - sublayerScale_));
  // The shift above is applied in unscaled units. At a height of 325 it is 325 * 0.21 = 68.25, and
  // the scaled picture fills the remaining 256.75.
  painter.scale(sublayerScale_, sublayerScale_);
  // DrawChildren alone leaves out the canvas's own background, so what no part covers stays as it
  // is.
  canvas_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

// The canvas is resized even while hidden, because paintEvent() renders it. The tabs, panel and
// lock keep their fixed coordinates.
void GrantAccessHelpViewController::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  canvas_->resize(size());
  if (bgLightView_) bgLightView_->setGeometry(canvas_->rect());
}
