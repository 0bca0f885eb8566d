/*
 * Builds the disk-usage panel in code and takes it through its states: idle, scanning, box shown,
 * detail page shown. The first styling either starts a scan or leaves the panel idle until its
 * action button is pressed. Reports then fill filesInfo_, from which the tiles and the bar get
 * their sizes, and a full set of records ends the scan. Height changes and page slides are timed
 * animations; isScanning_, isAnimating_ and isOpeningPage_ keep a page from opening in the middle
 * of one of these. The outlets live and die with view_, which may go before this object, and that
 * is what the tests of view_ guard against.
 */
#include "promo/DiskUsageSectionVC.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QParallelAnimationGroup>
#include <QVBoxLayout>
#include <limits>

#include "appstyle/StyledLineLabel.h"
#include "promo/DiskUsageAnimationGroup.h"
#include "promo/DiskUsageAnimationTiming.h"
#include "promo/DiskUsageCategoryInfo.h"
#include "promo/DiskUsageLocalizable.h"
#include "promo/HddUsagePercentage.h"
#include "promo/ZVCustomSpinner.h"
#include "uikit/ButtonImagePosition.h"
#include "uikit/ButtonParagraphStyle.h"
#include "uikit/CustomSectionView.h"
#include "uikit/LayoutConstraint.h"
#include "uikit/ViewPinning.h"
#include "uikit/ZVCustomDisclosureButton.h"

namespace {

constexpr int kHeaderHeight = 56;
constexpr int kSideMargin = 16;
constexpr int kDisclosureSide = 16;
constexpr int kSpinnerSide = 16;
constexpr QSize kActionButtonSize{120, 32};
// The lower part: the bar (with room above it for its segments' shadow),
// then the tiles in two rows of two; 137 points in all.
constexpr int kBarTop = 4;
constexpr int kBarHeight = 8;
constexpr int kBarToTiles = 10;
constexpr int kTileHeight = 52;
constexpr int kTilesSpacing = 6;
// 4 + 8 + 10 + 2 * 52 + 6 = 132, which leaves 5 of the 137 points to the stretch that ends the
// column.
static_assert(kBarTop + kBarHeight + kBarToTiles + 2 * kTileHeight + kTilesSpacing <=
              DiskUsageSectionVC::kExpandedPartHeight);

const LayoutAttributes kPinnedEdges{LayoutAttribute::left, LayoutAttribute::top, LayoutAttribute::width,
                                    LayoutAttribute::height};

// A null style gives the bare text with no attributes, so callers need not check whether a style
// was set.
AttributedString styled(const DiskUsageSectionVC::TextStyle& style, const QString& text) {
  return style ? style->convert(text) : AttributedString{text, {}};
}

// A record's total as the tiles and the bar take it.
qint64 signedTotal(const DiskUsageFileInfoProtocol& info) {
  // Sizes come unsigned but are passed on signed. A total of 2^63 would turn negative in a plain
  // cast; here it is held at 2^63 - 1.
  const quint64 total = info.getTotalSize();
  constexpr auto kLargest = quint64(std::numeric_limits<qint64>::max());
  return qint64(std::min(total, kLargest));
}

}  // namespace

DiskUsageSectionVC::DiskUsageSectionVC(std::shared_ptr<DiskUsageSectionStateHandler> sectionExpandedStateHandler,
                                       std::shared_ptr<SearchManagerDelegate> searchManagerDelegate,
                                       std::shared_ptr<DiskUsageAppsLauncher> diskUsageAppsLauncher, bool loadFromStart)
    : loadFromStart_(loadFromStart),
      diskUsageAppsLauncher_(std::move(diskUsageAppsLauncher)),
      searchManagerDelegate_(std::move(searchManagerDelegate)),
      sectionExpandedStateHandler_(std::move(sectionExpandedStateHandler)),
      startupVolumeReader_(HddUsagePercentage::readStartupVolume) {
  // The holders made here must exist before awakeFromNib puts the tiles and the bar into them.
  loadView();
  awakeFromNib();
}

DiskUsageSectionVC::~DiskUsageSectionVC() {
  stopAnimations();
  // The tiles, the bar and the detail area go with this object; the view
  // goes too unless its owner destroyed it already.
  delete view_.data();
}

// The views, laid out in code: the box fills the panel's view; its header
// row holds the disclosure triangle, the title, the percentage, the spinner
// holder and the action button; the lower part clips a content of fixed
// height, so that expanding reveals it rather than squeezing it.
void DiskUsageSectionVC::loadView() {
  // The view is made without a parent, so until the owner places it in one only this class deletes
  // it.
  view_ = new QWidget;
  view_->installEventFilter(this);
  connect(view_, &QObject::destroyed, this, &DiskUsageSectionVC::onViewDestroyed);
  // The box is a plain child of view_, in no layout: placeOverallView and the slides set its
  // geometry, which a layout would overwrite.
  overallView_ = new CustomSectionView(view_);
  auto* column = new QVBoxLayout(overallView_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildHeader());
  column->addWidget(buildExpandablePart());
  column->addStretch(1);
  // Needs view_ and expandablePart_ to be set. It brings the panel to its full height, 56 + 137 =
  // 193, until the stored flag is read.
  setExpandablePartHeight(kExpandedPartHeight);
}

// No animation may step or complete on views half gone.
void DiskUsageSectionVC::stopAnimations() {
  // The groups are looked up as direct children of this object, so an animation started with
  // another parent would not be stopped here.
  qDeleteAll(findChildren<QParallelAnimationGroup*>(Qt::FindDirectChildrenOnly));
}

// The outlets went with the view; view_ is null from now on, which every
// operation that shows something checks first.
void DiskUsageSectionVC::onViewDestroyed() { stopAnimations(); }

QWidget* DiskUsageSectionVC::buildHeader() {
  auto* header = new QWidget;
  header->setFixedHeight(kHeaderHeight);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
  row->setSpacing(8);
  disclosureDiskUsageSectionBtn_ = new ZVCustomDisclosureButton;
  disclosureDiskUsageSectionBtn_->setFixedSize(kDisclosureSide, kDisclosureSide);
  row->addWidget(disclosureDiskUsageSectionBtn_, 0, Qt::AlignVCenter);
  volumeLabel_ = new StyledLineLabel;
  volumeLabel_->setAttributedStringValue({DiskUsageLocalizable::diskUsageSectionTitle(), {}});
  row->addWidget(volumeLabel_, 0, Qt::AlignVCenter);
  hddUsagePercentageLabel_ = new StyledLineLabel;
  hddUsagePercentageLabel_->setAttributedStringValue({QStringLiteral("-"), {}});
  row->addWidget(hddUsagePercentageLabel_, 0, Qt::AlignVCenter);
  scanningSizeProgressIndicatorContainer_ = new QWidget;
  scanningSizeProgressIndicatorContainer_->setFixedSize(kSpinnerSide, kSpinnerSide);
  // Hidden until setScanning(true); the spinner and the percentage take turns in the row.
  scanningSizeProgressIndicatorContainer_->hide();
  row->addWidget(scanningSizeProgressIndicatorContainer_, 0, Qt::AlignVCenter);
  row->addStretch(1);
  overallDetailsButton_ = new HoverCustomButton;
  overallDetailsButton_->setFixedSize(kActionButtonSize);
  // Its images are the button's whole face, the title over them.
  overallDetailsButton_->setImagePosition(ButtonImagePosition::imageOverlaps);
  overallDetailsButton_->setAlignment(ButtonParagraphStyle::Alignment::center);
  overallDetailsButton_->setTitle(DiskUsageLocalizable::analyzeDiskLabel());
  overallDetailsButton_->awakeFromNib();
  connect(overallDetailsButton_, &QAbstractButton::clicked, this, &DiskUsageSectionVC::detailsButtonPressed);
  row->addWidget(overallDetailsButton_, 0, Qt::AlignVCenter);
  return header;
}

QWidget* DiskUsageSectionVC::buildExpandablePart() {
  expandablePart_ = new QWidget;
  auto* content = new QWidget;
  content->setFixedHeight(kExpandedPartHeight);
  // Height is left out of the pinned edges, since pinning it would work against the content's
  // fixed 137 points while the part around it shrinks to 0.
  ViewPinning::addSubviewPinningEdges(*expandablePart_, *content,
                                      {LayoutAttribute::left, LayoutAttribute::top, LayoutAttribute::width});
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kSideMargin, kBarTop, kSideMargin, 0);
  column->setSpacing(kBarToTiles);
  diskUsageDiagramContainer_ = new QWidget;
  diskUsageDiagramContainer_->setFixedHeight(kBarHeight);
  column->addWidget(diskUsageDiagramContainer_);
  categoriesContainer_ = new QWidget;
  auto* grid = new QGridLayout(categoriesContainer_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(kTilesSpacing);
  for (DiskUsageCategoryType category : DiskUsageCategory::allCases()) {
    auto* holder = new QWidget;
    holder->setFixedHeight(kTileHeight);
    // The raw value picks the cell: 1 goes to row 0, column 1, and 2 goes to row 1, column 0.
    // Changing the raw values therefore moves the tiles.
    const auto index = int(DiskUsageCategory::rawValue(category));
    grid->addWidget(holder, index / 2, index % 2);
    categoryContainers_[category] = holder;
  }
  column->addWidget(categoriesContainer_);
  column->addStretch(1);
  return expandablePart_;
}

void DiskUsageSectionVC::awakeFromNib() {
  createCategoryTiles();
  clearFilesInfo();
  disclosureDiskUsageSectionBtn_->setRotationMilliseconds(
      DiskUsageAnimationTiming::scaledMilliseconds(kDisclosureTurnSeconds));
  disclosureDiskUsageSectionBtn_->setAction([this] { disclosureDiskUsageSectionBtnPressed(); });
  diagramVC_ = new DiskUsageDiagramViewController(this);
  diagramVC_->setDelegate(this);
  ViewPinning::addSubviewPinningEdges(*diskUsageDiagramContainer_, *diagramVC_->view(), kPinnedEdges);
  // Restoring also sets the bar's cursor changing, so diagramVC_ has to be there by now.
  restoreSectionExpandedState();
  diskUsageDetailedInfoNavigationVC_ = new DiskUsageDetailedInfoNavigationVC(this);
  diskUsageDetailedInfoNavigationVC_->setDelegate(this);
}

// Gives null for a category without a holder, and for all of them once the view is gone, when the
// pointers in the map no longer point to live widgets.
QWidget* DiskUsageSectionVC::categoryContainer(DiskUsageCategoryType category) const {
  const auto found = categoryContainers_.find(category);
  return found == categoryContainers_.end() ? nullptr : outlet(found->second);
}

// setFixedHeight sets the minimum and the maximum alike, so the maximum is the height last asked
// for, even if the layout has not caught up with it yet.
int DiskUsageSectionVC::expandablePartHeight() const { return view_ ? expandablePart_->maximumHeight() : 0; }

// The one way to change the lower part's height: the panel's own height has to follow on every
// step of an animation.
void DiskUsageSectionVC::setExpandablePartHeight(int height) {
  if (!view_) return;
  expandablePart_->setFixedHeight(height);
  updatePanelHeight();
}

// 56 + 137 = 193 when expanded, 56 when collapsed, and values between while the height is moving.
int DiskUsageSectionVC::overallViewHeight() const { return kHeaderHeight + expandablePartHeight(); }

// As high as the box, and while the detail area is in the panel at least as
// high as the detail area needs.
void DiskUsageSectionVC::updatePanelHeight() {
  // A filled constraint list means that the detail area is in the panel, and so that
  // navigationView() is not null. With a box of 193 and a detail area that needs 300, the panel
  // becomes 300 high; a detail area that needs 150 leaves it at 193.
  int height = overallViewHeight();
  if (!navigationViewConstraints_.isEmpty()) {
    height = std::max(height, navigationView()->minimumSizeHint().height());
  }
  view_->setFixedHeight(height);
  placeOverallView();
}

// The box lies at the panel's top, or just left of it while a page shows;
// slides move it themselves.
void DiskUsageSectionVC::placeOverallView() {
  if (isAnimating_) return;
  // At a width of 400 the box sits at x = -400 while a page shows, so a resize has to move it as
  // well as widen it.
  const int width = view_->width();
  const int x = state_ == AdState::overall ? 0 : -width;
  overallView_->setGeometry(x, 0, width, overallViewHeight());
}

// The box is in no layout, so this is how it follows a new width. The event still goes on to the
// base class and from there to the view.
bool DiskUsageSectionVC::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::Resize) placeOverallView();
  return FilesInfoFinder::eventFilter(watched, event);
}

void DiskUsageSectionVC::setDiskUsageAppsLauncher(std::shared_ptr<DiskUsageAppsLauncher> launcher) {
  diskUsageAppsLauncher_ = std::move(launcher);
}

void DiskUsageSectionVC::setSearchManagerDelegate(std::shared_ptr<SearchManagerDelegate> searchManager) {
  searchManagerDelegate_ = std::move(searchManager);
}

// The new handler's flag is not read here; the panel keeps its present height until
// restoreSectionExpandedState is called.
void DiskUsageSectionVC::setSectionExpandedStateHandler(std::shared_ptr<DiskUsageSectionStateHandler> handler) {
  sectionExpandedStateHandler_ = std::move(handler);
}

// Takes effect at the next updateHddUsagePercentage; the text on show is left alone.
void DiskUsageSectionVC::setStartupVolumeReader(std::function<std::optional<FolderFileSystem>()> reader) {
  startupVolumeReader_ = std::move(reader);
}

QWidget* DiskUsageSectionVC::progressIndicator() const { return progressIndicator_; }

void DiskUsageSectionVC::setProgressIndicator(ZVCustomSpinner* spinner) {
  if (!view_) return;
  ViewPinning::replaceInstalledView(progressIndicator_, spinner, scanningSizeProgressIndicatorContainer_);
}

// Meant to run once, after loadView has made the holders. A second run would add another tile to
// each holder, while the dictionary would keep only the newer ones.
void DiskUsageSectionVC::createCategoryTiles() {
  for (DiskUsageCategoryType category : DiskUsageCategory::allCases()) {
    auto* tile = new DiskUsageCategoryVC(this);
    categoriesVCsDict_[category] = tile;
    ViewPinning::addSubviewPinningEdges(*categoryContainer(category), *tile->view(), kPinnedEdges);
    tile->setItem(std::make_shared<DiskUsageCategoryInfo>(category));
    tile->setDelegate(this);
  }
}

// Starts the count in updateCategoriesInfo from nothing, so that a new scan ends only when each
// category has reported again.
void DiskUsageSectionVC::clearFilesInfo() {
  for (DiskUsageCategoryType category : DiskUsageCategory::allCases()) filesInfo_.erase(category);
}

// Sets the height at once, without an animation, and leaves the handler's flag as it is.
void DiskUsageSectionVC::restoreSectionExpandedState() {
  if (!view_) return;
  isSectionExpanded_ = sectionExpandedStateHandler_ ? sectionExpandedStateHandler_->isDiskUsageSectionExpanded() : true;
  setExpandablePartHeight(isSectionExpanded_ ? kExpandedPartHeight : kCollapsedPartHeight);
  disclosureDiskUsageSectionBtn_->setIsExpanded(isSectionExpanded_);
  diagramVC_->setIsCursorChangingEnabled(isSectionExpanded_);
}

// An empty configurator is stored but changes nothing on screen, as applyStyleConfigurator then
// returns at its first test.
void DiskUsageSectionVC::setStyleConfigurator(std::optional<UIConfigurator> configurator) {
  styleConfigurator_ = std::move(configurator);
  applyStyleConfigurator();
}

void DiskUsageSectionVC::applyStyleConfigurator() {
  if (!styleConfigurator_ || !view_) return;
  const UIConfigurator& style = *styleConfigurator_;
  disclosureDiskUsageSectionBtn_->setImagesWithColapsed(
      style.disclosureBtnCollapsedImage, style.disclosureBtnActiveCollapsedImg, style.disclosureBtnExpandedImge,
      style.disclosureBtnActiveExpandedImg);
  overallView_->setCornerRadius(style.cornerRadius);
  overallView_->setBackgroundColor(style.backgroundColor.value_or(Qt::transparent));
  overallView_->setBorderWidth(style.borderWidth);
  overallView_->setBorderColor(style.borderColor.value_or(Qt::transparent));
  // Without a style the button keeps the one it has; its images are set either way.
  if (style.actionBtnStyle) overallDetailsButton_->apply(*style.actionBtnStyle);
  overallDetailsButton_->setWithImage(style.actionBtnImageSet.image, style.actionBtnImageSet.hoverImage,
                                      style.actionBtnImageSet.alternativeImage);
  setProgressIndicator(style.spinner);
  volumeLabel_->setAttributedStringValue(styled(style.volumeLabelStyle, DiskUsageLocalizable::diskUsageSectionTitle()));
  for (const auto& [category, tile] : categoriesVCsDict_) {
    tile->setStyleConfigurator(style.diskUsageCategoryVCUIConfigurator);
  }
  diagramVC_->setStyleConfigurator(style.diskUsageDiagramUIConfigurator);
  // Called for its effect: the detail area's view gets loaded here, so that there is something to
  // style before any page opens.
  diskUsageDetailedInfoNavigationVC_->view();
  diskUsageDetailedInfoNavigationVC_->setStyleConfigurator(style.diskUsageDetailedInfoNavigationUIConfigurator);
  // Entering the first state again would start another scan, or collapse a panel the user has
  // expanded, so a restyle takes the other path.
  if (initialStateEntered_) {
    showCurrentStateInNewLook();
    return;
  }
  initialStateEntered_ = true;
  configureInitialState();
}

// A restyle leaves the state as it is: the percentage (or its "-") and the
// action button's title keep their texts in the new look, and a new spinner
// turns only while a scan runs.
void DiskUsageSectionVC::showCurrentStateInNewLook() {
  hddUsagePercentageLabel_->setAttributedStringValue(hddUsedText(hddUsagePercentageLabel_->stringValue()));
  setActionButtonTitle(overallDetailsButton_->title());
  if (!progressIndicator_) return;
  // A spinner installed in the middle of a scan has missed the start call in setScanning, so it is
  // made up for here.
  if (isScanning_) {
    progressIndicator_->startAnimation();
  } else {
    progressIndicator_->stopAnimation();
  }
}

// Loads right away, or sets up the idle panel: no spinner, no disclosure triangle, a "-" for the
// percentage and a button that offers the analysis. The idle path also stores a collapsed flag
// with the handler once the collapse has run its time.
void DiskUsageSectionVC::configureInitialState() {
  if (!view_) return;
  if (loadFromStart_) {
    loadSection();
    return;
  }
  if (progressIndicator_) progressIndicator_->hide();
  collapseSection();
  disclosureDiskUsageSectionBtn_->setIsExpanded(false);
  if (styleConfigurator_) hddUsagePercentageLabel_->setAttributedStringValue(hddUsedText(QStringLiteral("-")));
  setActionButtonTitle(DiskUsageLocalizable::analyzeDiskLabel());
  disclosureDiskUsageSectionBtn_->hide();
}

// Takes the panel from idle to loaded. It expands the lower part whatever the stored flag said,
// and the expansion then stores true.
void DiskUsageSectionVC::loadSection() {
  if (!view_) return;
  setActionButtonTitle(DiskUsageLocalizable::reviewAndCleanUpTitle());
  disclosureDiskUsageSectionBtn_->show();
  expandSection();
  disclosureDiskUsageSectionBtn_->setIsExpanded(true);
  rescan();
  // The percentage label is hidden while a scan runs, so the text written here comes into view
  // when the scan ends. A bare rescan does not read the volume again.
  updateHddUsagePercentage();
  loaded_ = true;
}

// The records go before the search starts, since old ones would count as new reports. The scanning
// state is also set first, so that reports arriving during the start call could still end it.
void DiskUsageSectionVC::rescan() {
  if (!view_) return;
  clearFilesInfo();
  for (const auto& [category, tile] : categoriesVCsDict_) tile->resetSize();
  setScanning(true);
  if (searchManagerDelegate_) searchManagerDelegate_->startSearchWithDelegate(this, true);
}

// The other records stay. If all four are present, the first report to come in replaces one of
// them, the count is 4 again and the scan ends; if some are still missing, it waits for those too.
void DiskUsageSectionVC::rescanCategory(qint64 category) {
  if (!view_ || !DiskUsageCategory::fromRawValue(category)) return;
  setScanning(true);
  if (searchManagerDelegate_) searchManagerDelegate_->startSearchForType(category);
}

// Swaps the percentage for the spinner and back, and locks the action button for the length of the
// scan. showView also reads isScanning_, so no page opens meanwhile.
void DiskUsageSectionVC::setScanning(bool scanning) {
  if (!view_) return;
  isScanning_ = scanning;
  scanningSizeProgressIndicatorContainer_->setVisible(scanning);
  hddUsagePercentageLabel_->setHidden(scanning);
  if (scanning) {
    if (progressIndicator_) progressIndicator_->startAnimation();
    setActionButtonTitle(DiskUsageLocalizable::scanningLabel());
  } else {
    if (progressIndicator_) progressIndicator_->stopAnimation();
    setActionButtonTitle(DiskUsageLocalizable::reviewAndCleanUpTitle());
  }
  overallDetailsButton_->setEnabled(!scanning);
}

void DiskUsageSectionVC::setActionButtonTitle(const QString& title) { overallDetailsButton_->setTitle(title); }

// Drops reports without a record or with a category value outside the known ones. clearFilesInfo
// erases known categories only, so a stray entry would never leave the map.
void DiskUsageSectionVC::onSpotlightManagerFoundFilesInfo(std::shared_ptr<DiskUsageFileInfoProtocol> info) {
  if (!view_ || !info || !DiskUsageCategory::fromRawValue(DiskUsageCategory::rawValue(info->fileCategory()))) return;
  // std::move alone does not empty info; the assignment does, after the key has been read from it.
  // A second report for a category replaces the first.
  filesInfo_[info->fileCategory()] = std::move(info);
  updateCategoriesInfo();
}

// Goes through all categories on each report, not just the new one. With four categories, the
// second report gives counted = 2 and the scan goes on; the report that fills the last gap gives 4
// and ends it. A repeated report for one category does not raise the count.
void DiskUsageSectionVC::updateCategoriesInfo() {
  if (!view_) return;
  int counted = 0;
  for (DiskUsageCategoryType category : DiskUsageCategory::allCases()) {
    const auto found = filesInfo_.find(category);
    if (found == filesInfo_.end() || !found->second) continue;
    const qint64 total = signedTotal(*found->second);
    categoriesVCsDict_.at(category)->updateSizeWithNewSize(total);
    diagramVC_->setSegmentSize(total, category);
    ++counted;
  }
  if (counted == int(DiskUsageCategory::allCases().size())) setScanning(false);
}

// Waits for a styling, since the text is drawn in the configurator's style. Without a reader,
// HddUsagePercentage::text gets an empty optional and decides what to show.
void DiskUsageSectionVC::updateHddUsagePercentage() {
  if (!styleConfigurator_ || !view_) return;
  const QString text = HddUsagePercentage::text(startupVolumeReader_ ? startupVolumeReader_() : std::nullopt);
  hddUsagePercentageLabel_->setAttributedStringValue(hddUsedText(text));
}

AttributedString DiskUsageSectionVC::hddUsedText(const QString& text) const {
  return styled(styleConfigurator_ ? styleConfigurator_->hddUsedLabelStyle : nullptr, text);
}

// The flag names the state being headed for, not the height reached, so a press in mid-animation
// turns the movement round.
void DiskUsageSectionVC::disclosureDiskUsageSectionBtnPressed() {
  if (isSectionExpanded_) {
    collapseSection();
  } else {
    expandSection();
  }
}

void DiskUsageSectionVC::expandSection() {
  if (!view_) return;
  isSectionExpanded_ = true;
  diagramVC_->setIsCursorChangingEnabled(false);
  // The completion stores the flag as it stands at the end, not as it was at the start: if a
  // collapse begins during the expansion, the expansion's completion stores false.
  animateExpandablePartHeight(kExpandSeconds, kExpandedPartHeight, [this] {
    if (sectionExpandedStateHandler_) sectionExpandedStateHandler_->setIsDiskUsageSectionExpanded(isSectionExpanded_);
    diagramVC_->setIsCursorChangingEnabled(true);
  });
}

// The bar's cursor changing stays off until the next expansion completes.
void DiskUsageSectionVC::collapseSection() {
  if (!view_) return;
  isSectionExpanded_ = false;
  diagramVC_->setIsCursorChangingEnabled(false);
  animateExpandablePartHeight(kExpandSeconds, kCollapsedPartHeight, [this] {
    if (sectionExpandedStateHandler_) sectionExpandedStateHandler_->setIsDiskUsageSectionExpanded(isSectionExpanded_);
  });
}

// Starts from the present height, so a collapse begun when an expansion has reached 60 runs from
// 60 to 0 without a jump. If the expansion has generation 4 and the collapse 5, the steps of 4 no
// longer match and are ignored, and the two do not pull the height back and forth.
void DiskUsageSectionVC::animateExpandablePartHeight(double seconds, int height, std::function<void()> completion) {
  const int generation = ++heightAnimationGeneration_;
  auto apply = [this, generation](const QVariant& value) {
    if (generation == heightAnimationGeneration_) setExpandablePartHeight(value.toInt());
  };
  DiskUsageAnimationGroup::run(*this, seconds, {{expandablePartHeight(), height, apply}}, std::move(completion));
}

// A request is dropped, not queued, if the category is unknown, a scan or slide is running,
// another page is opening, or the category has no record to fill its page.
void DiskUsageSectionVC::showView(qint64 category) {
  const std::optional<DiskUsageCategoryType> type = DiskUsageCategory::fromRawValue(category);
  if (!view_ || !type || isScanning_ || isAnimating_ || isOpeningPage_ || !getInfoForCategory(category)) return;
  openDetailedView(*type);
}

// First the lower part expands (at once when it is expanded already), then
// the page slides in. A second page waits until this one has slid in.
void DiskUsageSectionVC::openDetailedView(DiskUsageCategoryType category) {
  // Set before the expansion, because isAnimating_ only rises when the slide starts; between the
  // two, this flag alone holds off a second page or a return.
  isOpeningPage_ = true;
  disclosureDiskUsageSectionBtn_->setIsExpanded(true);
  // Has to be worked out before the next line sets the flag, or the duration would come out as 0
  // each time.
  const double seconds = isSectionExpanded_ ? 0 : kFirstPageExpandSeconds;
  isSectionExpanded_ = true;
  // Stored here and not at the end as expandSection does, because this animation's completion is
  // taken up by the slide.
  if (sectionExpandedStateHandler_) sectionExpandedStateHandler_->setIsDiskUsageSectionExpanded(true);
  animateExpandablePartHeight(seconds, kExpandedPartHeight, [this, category] { slideToDetailedView(category); });
}

void DiskUsageSectionVC::slideToDetailedView(DiskUsageCategoryType category) {
  const int width = view_->width();
  // When one page follows another, the detail area is in the panel already and is not attached
  // again.
  if (state_ == AdState::overall) attachNavigationView();
  QWidget* navigation = navigationView();
  // Transparent and hidden while its category changes, so that the old page is not seen turning
  // into the new one.
  DiskUsageAnimationGroup::setAlpha(*navigation, 0);
  navigation->hide();
  diskUsageDetailedInfoNavigationVC_->setCurrentCategory(category);
  const int height = overallViewHeight();
  overallView_->setGeometry(0, 0, width, height);

  navigation->show();
  // From here placeOverallView leaves the box alone; otherwise a resize would throw it back to
  // where state_ says it belongs.
  isAnimating_ = true;
  setInnerDisclosureButtonEnabled(false);
  // The box moves left by its full width, from x = 0 to -400 in a panel 400 wide, while the detail
  // area fades in at its place.
  DiskUsageAnimationGroup::run(*this, kPageSlideSeconds,
                               {DiskUsageAnimationGroup::frame(*overallView_, QRect(-width, 0, width, height)),
                                DiskUsageAnimationGroup::alpha(*navigation, 1)},
                               [this, category] {
                                 overallView_->hide();
                                 // Changed before isAnimating_ drops, so that the next resize
                                 // places the box by the new state, out of sight on the left.
                                 state_ = AdStates::forCategory(category);
                                 saveLastState(DiskUsageCategory::rawValue(category));
                                 isAnimating_ = false;
                                 isOpeningPage_ = false;
                                 setInnerDisclosureButtonEnabled(true);
                               });
}

void DiskUsageSectionVC::returnToOverallSection() {
  // Only a detail area in the panel slides back, and not while a page is
  // on its way in.
  QWidget* navigation = navigationView();
  if (!view_ || !navigation || navigationViewConstraints_.isEmpty() || isAnimating_ || isOpeningPage_) return;
  const int width = view_->width();
  // The box is put back at x = 0 while hidden and transparent, then fades in there as the detail
  // area slides out to the right.
  DiskUsageAnimationGroup::setAlpha(*overallView_, 0);
  overallView_->hide();
  overallView_->setGeometry(0, 0, width, overallViewHeight());

  overallView_->show();
  isAnimating_ = true;
  setInnerDisclosureButtonEnabled(false);
  DiskUsageAnimationGroup::run(*this, kPageSlideSeconds,
                               {DiskUsageAnimationGroup::frame(*navigation, QRect(width, 0, width, view_->height())),
                                DiskUsageAnimationGroup::alpha(*overallView_, 1)},
                               [this] {
                                 state_ = AdState::overall;
                                 // The detail area leaves only after the slide; taking it out
                                 // earlier would end its movement in view and shrink the panel too
                                 // soon.
                                 detachNavigationView();
                                 isAnimating_ = false;
                                 setInnerDisclosureButtonEnabled(true);
                               });
}

// Asks isViewLoaded first because view() may create the view, and a mere query should not do that.
QWidget* DiskUsageSectionVC::navigationView() const {
  if (!diskUsageDetailedInfoNavigationVC_ || !diskUsageDetailedInfoNavigationVC_->isViewLoaded()) return nullptr;
  return diskUsageDetailedInfoNavigationVC_->view();
}

void DiskUsageSectionVC::attachNavigationView() {
  QWidget* navigation = diskUsageDetailedInfoNavigationVC_->view();
  qDeleteAll(navigationViewConstraints_);
  navigationViewConstraints_ = ViewPinning::addSubviewPinningEdges(*view_, *navigation, kPinnedEdges);
  // The box and the detail area are siblings, so the detail area has to be raised to lie over the
  // box.
  navigation->raise();
  updatePanelHeight();
}

// Out of the panel's view, until a page opens again; the detail area's
// controller keeps it meanwhile.
void DiskUsageSectionVC::detachNavigationView() {
  qDeleteAll(navigationViewConstraints_);
  // Emptied before updatePanelHeight below, which takes a filled list to mean that the detail area
  // still counts towards the height.
  navigationViewConstraints_.clear();
  if (QWidget* navigation = navigationView()) {
    navigation->hide();
    // Without this the detail area would stay a child of view_ and be deleted along with it.
    navigation->setParent(nullptr);
  }
  updatePanelHeight();
}

// Off during slides: a press would change the height of the lower part, and with it the panel's,
// under the moving views.
void DiskUsageSectionVC::setInnerDisclosureButtonEnabled(bool enabled) {
  disclosureDiskUsageSectionBtn_->btn()->setEnabled(enabled);
}

// Only a panel that was created idle and has not loaded yet starts the analysis here; in other
// cases the press goes to the launcher with the junk-files category.
void DiskUsageSectionVC::detailsButtonPressed() {
  if (!view_) return;
  if (!loadFromStart_ && !loaded_) {
    loadSection();
    return;
  }
  launchApp(DiskUsageCategory::rawValue(DiskUsageCategoryType::junkFiles));
}

void DiskUsageSectionVC::launchApp(qint64 category) {
  if (diskUsageAppsLauncher_) diskUsageAppsLauncher_->launchApp(category);
}

// Without a launcher the answer is false, in keeping with launchApp doing nothing then.
bool DiskUsageSectionVC::ifAppExistForType(qint64 category) {
  return diskUsageAppsLauncher_ && diskUsageAppsLauncher_->ifAppExistForType(category);
}

// Null stands both for an unknown raw value and for a category not reported since the last
// clearing; showView relies on this to refuse a page.
std::shared_ptr<DiskUsageFileInfoProtocol> DiskUsageSectionVC::getInfoForCategory(qint64 category) {
  const std::optional<DiskUsageCategoryType> type = DiskUsageCategory::fromRawValue(category);
  if (!type) return nullptr;
  const auto found = filesInfo_.find(*type);
  return found == filesInfo_.end() ? nullptr : found->second;
}

// Saved through a static call of AdStates, not in this object; unknown raw values are skipped.
void DiskUsageSectionVC::saveLastState(qint64 category) {
  if (const std::optional<DiskUsageCategoryType> type = DiskUsageCategory::fromRawValue(category)) {
    AdStates::saveLastViewedSearchResults(*type);
  }
}
