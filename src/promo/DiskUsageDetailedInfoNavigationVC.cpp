/*
 * Shows the categories' detail pages one at a time, with a back button and a row of switcher
 * buttons above them. The pages lie side by side in a strip behind a window one page wide, and
 * changing the strip's leading constraint brings another page into sight. The view is built on the
 * first view() call. Choosing a category refreshes its page, marks its button, reports the raw
 * value to the delegate and then moves the strip, by a jump or a slide. This controller is also
 * the buttons' category source, so they read the selection from it.
 */
#include "promo/DiskUsageDetailedInfoNavigationVC.h"

#include "promo/AppIconButton.h"
#include "promo/DiskUsageAnimationTiming.h"
#include "promo/DiskUsageDetailedViewDelegate.h"
#include "uikit/CustomButton.h"
#include "uikit/CustomSectionView.h"
#include "uikit/LayoutConstraint.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QParallelAnimationGroup>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

constexpr int kNavigationBoxInset = 10;
constexpr int kNavigationRowSpacing = 8;
constexpr int kBackButtonSide = 24;

// The pace of the platform's implicit animations: a gentle start and a long
// settling end.
QEasingCurve stripSlideCurve() {
  QEasingCurve curve(QEasingCurve::BezierSpline);
  // Qt starts the curve at (0, 0) and needs the last segment to end at (1, 1); the first two
  // points only shape the path between.
  curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1.0), QPointF(1.0, 1.0));
  return curve;
}

}  // namespace

DiskUsageDetailedInfoNavigationVC::DiskUsageDetailedInfoNavigationVC(QObject* parent) : QObject(parent) {}

// The view belongs to whatever container it is placed in; one never placed
// goes with the controller.
DiskUsageDetailedInfoNavigationVC::~DiskUsageDetailedInfoNavigationVC() {
  // The slide writes to the constraint that positions the strip, so it ends before the view is
  // deleted.
  stopSlide();
  if (view_ && !view_->parentWidget()) delete view_;
}

QWidget* DiskUsageDetailedInfoNavigationVC::view() {
  if (!view_) {
    // The order matters: loadView() makes the containers, awakeFromNib() fills them with pages and
    // buttons, and the style is then applied to those. None of these steps moves the strip to the
    // current category; showCurrentCategory() does that.
    loadView();
    awakeFromNib();
    // A look set before the view existed applies now.
    applyStyleConfigurator();
  }
  return view_;
}

void DiskUsageDetailedInfoNavigationVC::loadView() {
  view_ = new QWidget;
  view_->setObjectName(QStringLiteral("DiskUsageDetailedInfoNavigationVC"));
  auto* root = new QVBoxLayout(view_);
  root->setContentsMargins(0, 0, 0, 0);
  backgroundView_ = new CustomSectionView(view_);
  backgroundView_->setObjectName(QStringLiteral("backgroundView"));
  root->addWidget(backgroundView_);

  auto* column = new QVBoxLayout(backgroundView_);
  column->setContentsMargins(kNavigationBoxInset, kNavigationBoxInset, kNavigationBoxInset, kNavigationBoxInset);
  column->setSpacing(kNavigationRowSpacing);

  auto* topRow = new QHBoxLayout;
  backBtn_ = new CustomButton(backgroundView_);
  backBtn_->setObjectName(QStringLiteral("backBtn"));
  backBtn_->setImagePosition(ButtonImagePosition::imageOnly);
  backBtn_->setFixedSize(kBackButtonSide, kBackButtonSide);
  backBtn_->setUseCursor(QCursor(Qt::PointingHandCursor));
  backBtn_->awakeFromNib();
  connect(backBtn_, &QAbstractButton::clicked, this, [this] { backArrowPressed(); });
  appsButtonsStackView_ = new QWidget(backgroundView_);
  appsButtonsStackView_->setObjectName(QStringLiteral("appsButtonsStackView"));
  auto* buttonsRow = new QHBoxLayout(appsButtonsStackView_);
  buttonsRow->setContentsMargins(0, 0, 0, 0);
  buttonsRow->setSpacing(0);
  topRow->addWidget(backBtn_, 0, Qt::AlignVCenter);
  topRow->addStretch(1);
  topRow->addWidget(appsButtonsStackView_);
  column->addLayout(topRow);

  // The window onto the strip shows one page; the strip moves behind it.
  stripWindow_ = new QWidget(backgroundView_);
  stripWindow_->setObjectName(QStringLiteral("detailedInfoViewsWindow"));
  column->addWidget(stripWindow_, 0, Qt::AlignHCenter);
  column->addStretch(1);
  detailedInfoViewsStack_ = new QWidget(stripWindow_);
  detailedInfoViewsStack_->setObjectName(QStringLiteral("detailedInfoViewsStack"));
  auto* strip = new QHBoxLayout(detailedInfoViewsStack_);
  strip->setContentsMargins(0, 0, 0, 0);
  strip->setSpacing(kDetailedInfoStripSpacing);
  LayoutConstraint::setTranslatesAutoresizingMaskIntoConstraints(*detailedInfoViewsStack_, false);
  // The strip is in no layout of its window, so these two constraints alone position it. The
  // constant of the leading one is the value that jumps and slides change.
  stackViewLeadingContraint_ = new LayoutConstraint(detailedInfoViewsStack_, LayoutAttribute::leading, stripWindow_,
                                                    LayoutAttribute::leading);
  auto* topConstraint =
      new LayoutConstraint(detailedInfoViewsStack_, LayoutAttribute::top, stripWindow_, LayoutAttribute::top);
  LayoutConstraint::activate({stackViewLeadingContraint_, topConstraint});
}

void DiskUsageDetailedInfoNavigationVC::awakeFromNib() {
  createDetailedInfoVCs();
  createAppButtons();
}

void DiskUsageDetailedInfoNavigationVC::createDetailedInfoVCs() {
  int pageHeight = 0;
  // Pages must be added in raw value order, because scrollToCurrentCategory() works out a page's
  // position from its raw value.
  for (DiskUsageCategoryType category : DiskUsageCategory::allCases()) {
    auto* page = new DiskUsageDetailedInfoVC(this);
    detailedInfoVCs_.insert(category, page);
    detailedInfoViewsStack_->layout()->addWidget(page->view());
    // Only the delegate of this moment reaches the page.
    page->setDelegate(delegate_);
    page->setCategoryType(category);
    childViewWidth_ = page->viewWidth();
    pageHeight = page->view()->minimumHeight();
  }
  // Width and height are those of the last page created, and the same width serves for every
  // offset, so all pages have to be equally large.
  stripWindow_->setFixedSize(int(childViewWidth_), pageHeight);
}

void DiskUsageDetailedInfoNavigationVC::createAppButtons() {
  for (DiskUsageCategoryType category : DiskUsageCategory::allCases()) {
    auto* button = new AppIconButton(appsButtonsStackView_);
    button->setAppCategory(category);
    button->setupAppearance();
    // updateAppButtons() later asks this source for the current category to decide whether the
    // button is selected.
    button->setCurrentCategorySource(this);
    appsButtonsStackView_->layout()->addWidget(button);
    appButtons_.insert(category, button);
  }
}

void DiskUsageDetailedInfoNavigationVC::setCurrentCategory(DiskUsageCategoryType category) {
  currentCategory_ = category;
  // Slides only if a page has been shown since the last press of the back button; otherwise the
  // page appears in place. Choosing the current category again is not filtered out: its page is
  // refreshed and the state reported once more.
  showCurrentCategory(viewWasLoaded_);
}

void DiskUsageDetailedInfoNavigationVC::showCurrentCategory(bool animated) {
  // Before the view is built there are no pages, so the lookup gives null and the refresh is
  // skipped, but the delegate is still told the category.
  if (DiskUsageDetailedInfoVC* page = detailedInfoVCs_.value(currentCategory_)) page->updateInfo();
  updateAppButtons();
  if (delegate_) delegate_->saveLastState(DiskUsageCategory::rawValue(currentCategory_));
  scrollToCurrentCategory(animated);
  viewWasLoaded_ = true;
}

void DiskUsageDetailedInfoNavigationVC::scrollToCurrentCategory(bool animated) {
  if (!stackViewLeadingContraint_) return;
  const double spacing = detailedInfoViewsStack_->layout()->spacing();
  // One step is a page plus the gap after it. With pages 300 wide and a spacing of 20,
  // applications (raw value 2) gives -(300 + 20) * 2 = -640, which brings the third page's left
  // edge to the window's; junk files gives 0.
  const double offset = -(childViewWidth_ + spacing) * double(DiskUsageCategory::rawValue(currentCategory_));
  // A slide under way gives way to the new position.
  stopSlide();
  if (animated) {
    slideStrip(offset);
  } else {
    stackViewLeadingContraint_->setConstant(offset);
  }
}

void DiskUsageDetailedInfoNavigationVC::slideStrip(double offset) {
  auto* group = new QParallelAnimationGroup(this);
  auto* slide = new QVariantAnimation(group);
  slide->setDuration(DiskUsageAnimationTiming::scaledMilliseconds(kSlideDurationSeconds));
  slide->setEasingCurve(stripSlideCurve());
  // Starts from where the strip is now, which may be midway if a slide was just stopped, so a
  // quick change of category does not make it leap.
  slide->setStartValue(stackViewLeadingContraint_->constant());
  slide->setEndValue(offset);
  // Held weakly, so that a step or an end arriving after the constraint has been deleted does
  // nothing.
  QPointer<LayoutConstraint> constraint = stackViewLeadingContraint_;
  connect(slide, &QVariantAnimation::valueChanged, this, [constraint](const QVariant& value) {
    if (constraint) constraint->setConstant(value.toDouble());
  });
  // A group of no duration ends within start() without stepping its
  // animation, so the end puts the strip in place itself.
  connect(group, &QAbstractAnimation::finished, this, [constraint, offset] {
    if (constraint) constraint->setConstant(offset);
  });
  // The finished group is not deleted on its own; it stays until the next stopSlide(), which is
  // why slideAnimation() checks the state and not just the pointer.
  slideAnimation_ = group;
  group->start();
}

QParallelAnimationGroup* DiskUsageDetailedInfoNavigationVC::slideAnimation() const {
  const bool running = slideAnimation_ && slideAnimation_->state() != QAbstractAnimation::Stopped;
  return running ? slideAnimation_.data() : nullptr;
}

// The slide, run out or not, goes at once: a stopped one must not write
// its end position over a later jump.
void DiskUsageDetailedInfoNavigationVC::stopSlide() {
  if (!slideAnimation_) return;
  QParallelAnimationGroup* slide = slideAnimation_.data();
  slideAnimation_ = nullptr;
  slide->disconnect(this);
  // The steps are connected on the child animation and the end on the group, so both must be cut
  // off. Deleting the group then deletes its child.
  for (int index = 0; index < slide->animationCount(); ++index) slide->animationAt(index)->disconnect(this);
  delete slide;
}

void DiskUsageDetailedInfoNavigationVC::updateAppButtons() {
  for (AppIconButton* button : std::as_const(appButtons_)) {
    DiskUsageDetailedInfoCategorySource* source = button->currentCategorySource();
    // A button lacking a source or a category keeps the selection it has.
    if (!source || !button->appCategory()) continue;
    button->setSelected(source->currentCategory() == *button->appCategory());
  }
}

void DiskUsageDetailedInfoNavigationVC::setStyleConfigurator(std::optional<UIConfigurator> configurator) {
  styleConfigurator_ = std::move(configurator);
  applyStyleConfigurator();
}

void DiskUsageDetailedInfoNavigationVC::applyStyleConfigurator() {
  // Without a view the look is only stored, and view() applies it once the parts exist.
  if (!styleConfigurator_ || !view_) return;
  const UIConfigurator& style = *styleConfigurator_;
  backgroundView_->setBackgroundColor(style.backgroundColor.value_or(QColor(Qt::transparent)));
  backgroundView_->setCornerRadius(style.cornerRadius);
  backgroundView_->setBorderColor(style.borderColor.value_or(QColor(Qt::transparent)));
  backgroundView_->setBorderWidth(style.borderWidth);
  backBtn_->setImage(style.backButtonImage);
  for (DiskUsageDetailedInfoVC* page : std::as_const(detailedInfoVCs_))
    page->setStyleConfigurator(style.detailedInfoVCUIConfigurator);
  // Only categories listed in the map are touched, so a button without an entry keeps its image.
  for (auto [category, image] : style.appIconStateImages.asKeyValueRange()) {
    if (AppIconButton* button = appButtons_.value(category)) button->setStateImage(image);
  }
  for (auto [category, image] : style.appIconSelectImages.asKeyValueRange()) {
    if (AppIconButton* button = appButtons_.value(category)) button->setSelectImage(image);
  }
}

void DiskUsageDetailedInfoNavigationVC::backArrowPressed() {
  // Cleared before the delegate is called, so the next category chosen, even from within that
  // call, appears without a slide from the page left behind.
  viewWasLoaded_ = false;
  if (delegate_) delegate_->returnToOverallSection();
}
