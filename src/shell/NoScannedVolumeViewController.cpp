/*
 * Switches a pane between the overview of a top-level item and the result lists of another root,
 * at once or by a timed slide and fade. updateWithItem picks the state; buildViews lays out the
 * containers once, and the panels and lists then move in and out of them. For the overview, the
 * arrow hint and the biggest-files list, having a parent means being in use. Each state has a list
 * of views that fade together, while the files container is handled apart. Scan requests and path
 * presses go out through a weakly held listener.
 */
#include "shell/NoScannedVolumeViewController.h"

#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QUrl>
#include <QWidget>
#include <algorithm>

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "appstyle/ZVColoredView.h"
#include "diagram/DiagramCollection.h"
#include "diagram/DiagramRightPaneListener.h"
#include "lists/BiggestFilesViewController.h"
#include "lists/ListProxyController.h"
#include "lists/ListsCollection.h"
#include "lists/OutlineColumnsController.h"
#include "lists/RadialBiggestFilesDiagram.h"
#include "lists/RadialBrowserDiagram.h"
#include "lists/RadialContextMenuDiagram.h"
#include "lists/SelectionPreviewPanel.h"
#include "lists/VolumeStateObject.h"
#include "lists/ZVPathControl.h"
#include "runtime/MainThread.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemRef.h"
#include "scan/ScannedFolderRoot.h"
#include "scan/TopLevelItem.h"
#include "scan/VolumeFolderProtocol.h"
#include "shell/ApplicationName.h"
#include "shell/ArrowAnimationController.h"
#include "shell/DiagramBackgroundView.h"
#include "shell/OverviewVolumeViewController.h"
#include "shell/SegmentController.h"
#include "shell/ViewResizeObserver.h"
#include "shell/VolumeGeneralInfoView.h"
#include "uikit/AttributedTextField.h"
#include "uikit/LayoutConstraint.h"
#include "uikit/ResourceImages.h"
#include "uikit/ViewPinning.h"

namespace {

// The pane's fixed geometry, in pixels from its top.
constexpr int kPathBarHeight = 28;
// The strips stand 8 pixels apart: the path bar ends at 28, the info runs from 36 to 92, the
// switch from 100 to 132, and the lists start at 140.
constexpr int kInfoTop = 36;
constexpr int kInfoHeight = 56;
constexpr int kSwitchTop = 100;
constexpr int kSwitchHeight = 32;
constexpr int kSwitchWidth = 262;
constexpr int kFilesTop = 140;
// The arrow hint's strip, from the lists' top: room for the arrows with the
// line under them when the pane is narrow.
constexpr int kArrowHintTop = 12;
constexpr int kArrowHintHeight = 110;
constexpr int kAppNameTop = 20;
constexpr int kPictureTop = 52;
constexpr int kPictureSide = 220;
// Between the picture and the overview below it.
constexpr int kPictureGap = 12;
constexpr int kLightPictureSide = 108;
constexpr double kLightPictureOpacity = 0.16;
constexpr int kSideMargin = 16;
constexpr char kAlphaProperty[] = "paneAlpha";

LayoutConstraint* tie(QWidget* view, LayoutAttribute attribute, QWidget* other, LayoutAttribute otherAttribute,
                      double constant = 0, double multiplier = 1) {
  // The constructor takes the multiplier before the constant, the reverse of this function's
  // parameters, which put the constant first because most callers pass no multiplier.
  auto* constraint = new LayoutConstraint(view, attribute, other, otherAttribute, multiplier, constant);
  constraint->setActive(true);
  return constraint;
}

// A constraint without a second view: the attribute is held at the constant alone. The returned
// pointer lets a caller change that constant later, as the picture's side is.
LayoutConstraint* fix(QWidget* view, LayoutAttribute attribute, double constant) {
  return tie(view, attribute, nullptr, LayoutAttribute::notAnAttribute, constant);
}

// Puts `view` into `parent`, laid out by constraints only.
template <class View>
View* place(QWidget* parent, View* view) {
  view->setParent(parent);
  LayoutConstraint::setTranslatesAutoresizingMaskIntoConstraints(*view, false);
  view->show();
  return view;
}

// A strip from edge to edge of `parent` at `top`, `height` high.
void tieStrip(QWidget* view, QWidget* parent, int inset, int top, int height) {
  tie(view, LayoutAttribute::left, parent, LayoutAttribute::left, inset);
  // The constant is added to the parent's right edge, so the inset is negated to move inwards.
  tie(view, LayoutAttribute::right, parent, LayoutAttribute::right, -inset);
  tie(view, LayoutAttribute::top, parent, LayoutAttribute::top, top);
  fix(view, LayoutAttribute::height, height);
}

}  // namespace

std::shared_ptr<NoScannedVolumeViewController> NoScannedVolumeViewController::create() { return create({}, {}); }

std::shared_ptr<NoScannedVolumeViewController> NoScannedVolumeViewController::create(Lists lists,
                                                                                     PaneAnimationGroup::Clock clock) {
  std::shared_ptr<NoScannedVolumeViewController> pane(new NoScannedVolumeViewController(std::move(lists), std::move(clock)));
  // The constructor has no shared pointer to itself yet, so the callbacks are wired only in wake,
  // after weakSelf_ is set. With the two lines swapped, wake would copy an empty weak pointer and
  // its callbacks would do nothing.
  pane->weakSelf_ = pane;
  pane->wake();
  return pane;
}

NoScannedVolumeViewController::NoScannedVolumeViewController(Lists lists, PaneAnimationGroup::Clock clock)
    : view_(new QWidget),
      overviewVC_(new OverviewVolumeViewController),
      segmentController_(new SegmentController),
      outlineVC_(lists.outline ? std::move(lists.outline) : OutlineColumnsController::create()),
      biggestVC_(lists.biggest ? lists.biggest : new BiggestFilesViewController),
      arrowAnimationVC_(new ArrowAnimationController),
      clock_(clock ? std::move(clock) : PaneAnimationGroup::steadyClock()) {
  // Only a list made here gets the preview factory; one passed in through `lists` keeps the setup
  // its maker gave it. Either way the pane owns the list and deletes it in the destructor.
  if (!lists.biggest) biggestVC_->setPreviewFactory([] { return std::make_unique<SelectionPreviewPanel>(); });
  pathAttributes_ = attributes(FigmaTextStyle::style20);
  pathAttributes_.foregroundColor = nsColor(FigmaColor::text_caption2_78percents);
  buildViews();
}

NoScannedVolumeViewController::~NoScannedVolumeViewController() {
  // The order matters: the animations go before the views they move, and the browser's strip
  // leaves the view before the view deletes its children.
  for (const auto& group : groups_) delete group.data();
  // The browser's strip may sit in the view; it goes with the browser.
  outlineVC_->removeFromContainer();
  // So may the biggest-files list and the panels; deleting them takes them out.
  delete biggestVC_.data();
  // The overview and the hint have no parent while they are out of use, so deleting view_ alone
  // would not reach them.
  delete overviewVC_.data();
  delete arrowAnimationVC_.data();
  delete view_.data();
}

void NoScannedVolumeViewController::buildViews() {
  // At full picture size this is 52 + 220 + 12 = 284. fitPictureAboveOverview lowers it when the
  // pane is too short.
  overviewTop_ = kPictureTop + kPictureSide + kPictureGap;
  // Later children lie over earlier ones: the pictures at the back, the
  // sliding lists in front of the sliding overview.
  // The light picture is a quiet backdrop of the badge and the switch: the
  // first child, so every text lies over it, and faint enough to read them.
  lightBackgroundImgView_ = place(view_, new DiagramBackgroundView);
  lightBackgroundImgView_->setImageOpacity(kLightPictureOpacity);
  tie(lightBackgroundImgView_, LayoutAttribute::right, view_, LayoutAttribute::right, -4);
  tie(lightBackgroundImgView_, LayoutAttribute::top, view_, LayoutAttribute::top, kPathBarHeight + 2);
  fix(lightBackgroundImgView_, LayoutAttribute::width, kLightPictureSide);
  fix(lightBackgroundImgView_, LayoutAttribute::height, kLightPictureSide);

  digramBackgroundImgView_ = place(view_, new DiagramBackgroundView);
  tie(digramBackgroundImgView_, LayoutAttribute::centerX, view_, LayoutAttribute::centerX);
  tie(digramBackgroundImgView_, LayoutAttribute::top, view_, LayoutAttribute::top, kPictureTop);
  // Both sides are kept as members because fitPictureAboveOverview sets them together to keep the
  // picture square.
  pictureWidthConstraint_ = fix(digramBackgroundImgView_, LayoutAttribute::width, kPictureSide);
  pictureHeightConstraint_ = fix(digramBackgroundImgView_, LayoutAttribute::height, kPictureSide);

  appNameLabel_ = place(view_, new AttributedTextField);
  tieStrip(appNameLabel_, view_, kSideMargin, kAppNameTop, 24);

  pathContainer_ = place(view_, new ZVColoredView);
  tieStrip(pathContainer_, view_, 0, 0, kPathBarHeight);
  pathControl_ = place(pathContainer_.data(), new ZVPathControl);
  tieStrip(pathControl_, pathContainer_, 12, 0, kPathBarHeight);

  topLevelInfoContainer_ = place(view_, new VolumeGeneralInfoView);
  tieStrip(topLevelInfoContainer_, view_, kSideMargin, kInfoTop, kInfoHeight);

  switcherContainer_ = place(view_, new QWidget);
  tie(switcherContainer_, LayoutAttribute::left, view_, LayoutAttribute::left, kSideMargin);
  tie(switcherContainer_, LayoutAttribute::top, view_, LayoutAttribute::top, kSwitchTop);
  fix(switcherContainer_, LayoutAttribute::width, kSwitchWidth);
  fix(switcherContainer_, LayoutAttribute::height, kSwitchHeight);

  overViewContainer_ = place(view_, new QWidget);
  tie(overViewContainer_, LayoutAttribute::left, view_, LayoutAttribute::left);
  tie(overViewContainer_, LayoutAttribute::right, view_, LayoutAttribute::right);
  overviewTopConstraint_ = tie(overViewContainer_, LayoutAttribute::top, view_, LayoutAttribute::top, overviewTop_);
  // The height is the pane's less the container's top, so at rest the container ends at the pane's
  // bottom. Whoever changes overviewTop_ must change this constant with it.
  overviewHeightConstraint_ = tie(overViewContainer_, LayoutAttribute::height, view_, LayoutAttribute::height, -overviewTop_);
  new ViewResizeObserver(*view_, [this] { fitPictureAboveOverview(); });

  filesContainer_ = place(view_, new QWidget);
  tie(filesContainer_, LayoutAttribute::left, view_, LayoutAttribute::left);
  tie(filesContainer_, LayoutAttribute::right, view_, LayoutAttribute::right);
  // Only the top constraint is kept: the height is tied to the pane and not to the top, so the
  // slide moves the lists without resizing them.
  filesTopConstraint_ = tie(filesContainer_, LayoutAttribute::top, view_, LayoutAttribute::top, kFilesTop);
  tie(filesContainer_, LayoutAttribute::height, view_, LayoutAttribute::height, -kFilesTop);
  // switchList adds the biggest-files list through this layout, so the container must have one
  // before wake runs.
  auto* filesLayout = new QGridLayout(filesContainer_);
  filesLayout->setContentsMargins(0, 0, 0, 0);
  setAlpha(filesContainer_, 0);

  // The arrow's strip lies over the lists, from the pane's left edge, so the
  // hint placed arrowHintLeft() into it stands just right of the browser's
  // first column and points at it; clicks pass through to the lists.
  arrowContainer_ = place(view_, new QWidget);
  arrowContainer_->setAttribute(Qt::WA_TransparentForMouseEvents);
  tieStrip(arrowContainer_, view_, 0, kFilesTop + kArrowHintTop, kArrowHintHeight);
}

void NoScannedVolumeViewController::wake() {
  // The callbacks are stored in objects this pane holds. A shared pointer in them would form a
  // cycle and keep the pane from being destroyed, so each one locks the weak pointer when it runs.
  const auto weak = weakSelf_;
  appNameLabel_->setAttributedStringValue(
      TextStyleApplierGenerator::generator(FigmaColor::text_caption2_78percents, FigmaTextStyle::style26)
          ->convert(applicationName().value_or(QString())));
  digramBackgroundImgView_->setImage(ResourceImages::imageNamed(QStringLiteral("pie_chart")));
  lightBackgroundImgView_->setImage(ResourceImages::imageNamed(QStringLiteral("diagram_light")));
  overviewVC_->setScanAction([weak] {
    const auto self = weak.lock();
    const auto listener = self ? self->listener_.lock() : nullptr;
    if (listener) listener->rightPanelStartScanSelectedItem();
  });
  // A folder the browser proposes becomes a path press for the diagram,
  // which then shows that folder.
  outlineVC_->setProposeRootBlock([weak](const std::shared_ptr<VolumeFolderProtocol>& item) {
    const auto self = weak.lock();
    if (!self || !item) return;
    const QByteArray path = item->getFullPath();
    const auto listener = self->listener_.lock();
    if (path.isEmpty() || !listener) return;
    // The path comes as bytes in the file system's encoding; decodeName turns them into a QString
    // before the URL is made.
    listener->onPathComponentPressedWithUrl(QUrl::fromLocalFile(QFile::decodeName(path)));
  });

  pathContainer_->setColor(nsColor(FigmaColor::dark_1_88percents));
  pathContainer_->setOpacity(0.68);
  pathContainer_->setInset(QMarginsF(0, 1, 0.5, 0));
  if (pathAttributes_.font) pathControl_->setFont(*pathAttributes_.font);
  QPalette palette = pathControl_->palette();
  palette.setColor(QPalette::WindowText, pathAttributes_.foregroundColor.value_or(Qt::white));
  pathControl_->setPalette(palette);
  // With view_ as the context object, the connection ends when the view is destroyed.
  QObject::connect(pathControl_, &ComponentsPathControl::componentClicked, view_, [weak](const QUrl& url) {
    if (const auto self = weak.lock()) self->onPathControlPressed(url);
  });

  ViewPinning::addSubviewFillingContainer(*switcherContainer_, *segmentController_);
  segmentController_->setOnSegmentSelected([weak](int index) {
    if (const auto self = weak.lock()) self->segmentSelected(index);
  });
  // The pane starts in the overview's look, but the overview panel itself is placed only by
  // showOverview. The selected list is put into the files container already, which stays hidden.
  for (QWidget* view : overviewStateViews()) setAlpha(view, 1);
  for (QWidget* view : resultsStateViews()) setAlpha(view, 0);
  switchList(segmentController_->selectedSegment());
}

// Filled on first use, which must come after buildViews, since the list copies the pointers as
// they are then. The files container is in neither list, so each change of state sets its alpha
// separately.
const QList<QWidget*>& NoScannedVolumeViewController::overviewStateViews() {
  if (overviewStateViews_.isEmpty()) overviewStateViews_ = {digramBackgroundImgView_, appNameLabel_};
  return overviewStateViews_;
}

const QList<QWidget*>& NoScannedVolumeViewController::resultsStateViews() {
  if (resultsStateViews_.isEmpty()) {
    resultsStateViews_ = {topLevelInfoContainer_, lightBackgroundImgView_, switcherContainer_, pathContainer_};
  }
  return resultsStateViews_;
}

// Reads back what setAlpha stored. A null view, or one setAlpha has not touched, counts as opaque,
// 1.0.
double NoScannedVolumeViewController::alpha(const QWidget* view) {
  const QVariant value = view ? view->property(kAlphaProperty) : QVariant();
  return value.isValid() ? value.toDouble() : 1.0;
}

void NoScannedVolumeViewController::setAlpha(QWidget* view, double alpha) {
  if (!view) return;
  // The value is kept as a property because at 0 and 1 there is no effect to read it from.
  view->setProperty(kAlphaProperty, alpha);
  // An opacity effect paints the whole subtree offscreen, so it is there
  // only while a view is partly transparent; at rest the view is simply
  // shown or hidden.
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view->graphicsEffect());
  if (alpha <= 0 || alpha >= 1) {
    // QWidget deletes the installed effect when it is replaced by null, so nothing else has to
    // free it.
    if (effect) view->setGraphicsEffect(nullptr);
    view->setVisible(alpha >= 1);
    return;
  }
  // The first partial step creates the effect and the later ones reuse it. In a fade-in, progress
  // 0.25 creates it, 0.5 only changes its opacity, and 1 drops it again.
  if (!effect) {
    effect = new QGraphicsOpacityEffect(view);
    view->setGraphicsEffect(effect);
  }
  effect->setOpacity(alpha);
  view->setVisible(true);
}

std::shared_ptr<OutlineColumnsController> NoScannedVolumeViewController::outlineBrowser() const {
  // Null when the pane was created with a columns controller of another type.
  return std::dynamic_pointer_cast<OutlineColumnsController>(outlineVC_);
}

void NoScannedVolumeViewController::setScanningState(std::shared_ptr<ScanningInfoObserver> observer) {
  // The biggest-files list gets a copy first, because the next line moves the observer away.
  biggestVC_->setScanningState(observer);
  outlineVC_->setScanningState(std::move(observer));
}

void NoScannedVolumeViewController::setColumnDelegate(std::weak_ptr<OutlineListConrtollerDelegate> delegate) {
  // The biggest-files list's Tab reaches the same window through its diagram.
  windowDelegate_ = delegate;
  outlineVC_->setDelegate(std::move(delegate));
}

void NoScannedVolumeViewController::setListProxyController(const std::shared_ptr<ListProxyController>& proxy) {
  listProxyController_ = proxy;
  if (proxy) {
    proxy->setOutline(outlineVC_);
    proxy->setBiggest(biggestVC_);
    // The proxy gets only a weak pointer to the pane, so being its listener does not keep the pane
    // alive.
    proxy->setListener(std::weak_ptr<ListProxyControllerListener>(weakSelf_.lock()));
  }
  updateArrowHint();
}

std::shared_ptr<BiggestFilesController> NoScannedVolumeViewController::biggestVC() { return biggestVC_->scanObject(); }

void NoScannedVolumeViewController::temp_assignWithCollection(const std::shared_ptr<DiagramCollection>& collection) {
  // If the collection is not a ListsCollection the cast gives null, and null is passed on to both
  // lists.
  const std::shared_ptr<ListsCollection> lists = std::dynamic_pointer_cast<ListsCollection>(collection);
  outlineVC_->setCollection(lists);
  if (biggestVC_) biggestVC_->setDoCollectionController(lists);
}

void NoScannedVolumeViewController::temp_assignWithRadialController(const std::shared_ptr<RadialController>& controller) {
  // Three adapters are made around the same controller, one for each way the lists talk to the
  // diagram. Calling this again replaces all three.
  diagramSelection_ = std::make_shared<RadialBrowserDiagram>(controller);
  outlineVC_->setSelectionDiagram(diagramSelection_);
  // The columns' hover, drill-in, scans and file commands go to the same diagram.
  columnDiagram_ = std::make_shared<RadialContextMenuDiagram>(controller);
  outlineVC_->setRadialController(columnDiagram_);
  biggestDiagram_ = std::make_shared<RadialBiggestFilesDiagram>(controller, windowDelegate_);
  biggestVC_->setRadialController(biggestDiagram_);
}

bool NoScannedVolumeViewController::isInContainer() const { return view_ && view_->parentWidget(); }

void NoScannedVolumeViewController::addToContainer(QWidget* container) {
  if (!view_ || !container) return;
  view_->setParent(container);
  if (!container->layout()) new QGridLayout(container);
  // The margins are cleared on a layout the container already had too, so the pane reaches the
  // edges in both cases.
  container->layout()->setContentsMargins(0, 0, 0, 0);
  container->layout()->addWidget(view_);
  // setParent hides a widget, so the view has to be shown again after the move.
  view_->show();
}

bool NoScannedVolumeViewController::overviewIsInWindow() const { return overviewVC_ && overviewVC_->parentWidget(); }

// Depends on the parents of the overview and the biggest-files list, so callers run it after they
// have placed or removed either one.
void NoScannedVolumeViewController::updateArrowContainer() {
  // The biggest-files list spans the pane with no column to point at: the
  // hint would lie over its rows.
  arrowContainer_->setHidden(overviewIsInWindow() || biggestVC_->parentWidget());
}

void NoScannedVolumeViewController::updateWithItem(const std::shared_ptr<VolumeFolderProtocol>& root, bool rescan) {
  // The overview case is tested first because a TopLevelItem is also a non-null root and would
  // otherwise land in the results.
  if (const auto entry = std::dynamic_pointer_cast<TopLevelItem>(root)) {
    showOverview(entry);
  } else if (root) {
    showResults(root, rescan);
  } else {
    // Nothing to show: no list either.
    stopSwitchAnimation();
    removeBiggestList();
    outlineVC_->removeFromContainer();
  }
}

void NoScannedVolumeViewController::showOverview(const std::shared_ptr<TopLevelItem>& entry) {
  // A switch still running must not finish into the results afterwards.
  stopSwitchAnimation();
  for (QWidget* view : overviewStateViews()) setAlpha(view, 1);
  for (QWidget* view : resultsStateViews()) setAlpha(view, 0);
  if (!overviewVC_->parentWidget()) {
    addOverviewPanel();
    updateArrowContainer();
  }
  removeBiggestList();
  outlineVC_->removeFromContainer();
  setAlpha(filesContainer_, 0);
  removeArrowHint();
  // Remembered so that refreshItemInfoWithTopLevelItem can tell whether news about an item
  // concerns the entry on display.
  overviewEntry_ = entry;
  overviewVC_->updateInfo(entry);
  // Comes after updateInfo, since the new texts decide how much height the overview needs.
  fitPictureAboveOverview();
}

void NoScannedVolumeViewController::showResults(const std::shared_ptr<VolumeFolderProtocol>& root, bool rescan) {
  if (rescan) {
    if (const auto proxy = listProxyController()) proxy->reloadWithSaveSelection(false);
  }
  // A newly placed hint starts at alpha 0; it is raised to 1 further down, and switchList then
  // lets updateArrowHint correct that from the proxy's selection. With no proxy the hint stays
  // shown.
  installArrowHint();
  // Must precede updateArrowContainer, which keeps the hint's strip hidden as long as the overview
  // has a parent.
  removeOverviewPanel();
  updateArrowContainer();
  setAlpha(filesContainer_, 1);
  for (QWidget* view : overviewStateViews()) setAlpha(view, 0);
  for (QWidget* view : resultsStateViews()) setAlpha(view, 1);
  setAlpha(arrowAnimationVC_, 1);
  arrowAnimationVC_->setAnimated(true);
  switchList(segmentController_->selectedSegment());
  updatePathWithRoot(root);
}

// Runs the change from overview to results as three groups on one clock: the two view lists
// cross-fade, the hint fades in, and the lists slide up from below while the overview slides out
// at the top. The overview panel stays placed until the slide ends.
void NoScannedVolumeViewController::animateSwitchToScannedStateWithItem(
    const std::shared_ptr<VolumeFolderProtocol>& root) {
  stopSwitchAnimation();
  switchList(segmentController_->selectedSegment());
  // Starts the lists one container height below their place. With a height of 500 the top
  // constraint goes to 140 + 500 = 640, and at progress 0.25 the offset is 375, which puts it at
  // 515.
  setFilesContainerTop(filesContainer_->height());
  setAlpha(filesContainer_, 1);
  installArrowHint();
  updatePathWithRoot(root);
  // Holds updateArrowHint off while the hint fades, so a selection change cannot overwrite the
  // fade's alpha. arrowDone clears the flag and then applies the state that holds by that time.
  isAnimating_ = true;

  const auto weak = weakSelf_;
  const int overviewHeight = overViewContainer_->height();
  const int filesStart = filesContainerTop_;
  auto fade = [weak](double progress) {
    const auto self = weak.lock();
    if (!self) return;
    for (QWidget* view : self->overviewStateViews()) setAlpha(view, 1 - progress);
    for (QWidget* view : self->resultsStateViews()) setAlpha(view, progress);
  };
  auto arrowFade = [weak](double progress) {
    if (const auto self = weak.lock()) setAlpha(self->arrowAnimationVC_, progress);
  };
  auto arrowDone = [weak] {
    const auto self = weak.lock();
    if (!self) return;
    self->isAnimating_ = false;
    self->updateArrowHint();
  };
  auto slide = [weak, filesStart, overviewHeight](double progress) {
    const auto self = weak.lock();
    if (!self) return;
    self->setFilesContainerTop(static_cast<int>(std::lround(filesStart * (1 - progress))));
    // The overview moves up by its own height: one 400 high stands at offset -100 at progress 0.25
    // and at -400 at the end.
    self->setOverviewContainerTop(static_cast<int>(std::lround(-overviewHeight * progress)));
  };
  auto slideDone = [weak] {
    const auto self = weak.lock();
    if (!self) return;
    // Puts the container back at its resting place for the next time the overview is shown.
    // updateArrowContainer comes last because it looks at whether the panel still has a parent.
    self->setOverviewContainerTop(0);
    self->removeOverviewPanel();
    self->updateArrowContainer();
  };
  groups_[0] = new PaneAnimationGroup(kFadeMs, fade, {}, clock_, view_);
  groups_[1] = new PaneAnimationGroup(kArrowFadeMs, arrowFade, arrowDone, clock_, view_);
  groups_[2] = new PaneAnimationGroup(kSlideMs, slide, slideDone, clock_, view_);
  for (const auto& group : groups_) group->start();
}

// Ends a switch midway and puts both containers back at rest. The alphas stay where the fade left
// them, so the caller has to set them, as showOverview does.
void NoScannedVolumeViewController::stopSwitchAnimation() {
  bool stopped = false;
  for (auto& group : groups_) {
    if (!group) continue;
    // Read before stop, which ends the running state. One running group is enough to make the
    // positions need a reset.
    stopped = stopped || group->isRunning();
    group->stop();
    // Deletion is deferred because a group's own callback may lead here, and the group must
    // outlive that call.
    group->deleteLater();
    group = nullptr;
  }
  // If no group was still running, the completions have already cleared the flag and the offsets.
  if (!stopped) return;
  isAnimating_ = false;
  setFilesContainerTop(0);
  setOverviewContainerTop(0);
}

void NoScannedVolumeViewController::tickAnimations() {
  // A completion may stop the others; each group is asked once.
  const auto groups = groups_;
  for (const auto& group : groups) {
    if (group) group->tick();
  }
}

// `top` is an offset from the lists' resting place, so 0 is rest and a positive value is lower
// down.
void NoScannedVolumeViewController::setFilesContainerTop(int top) {
  filesContainerTop_ = top;
  filesTopConstraint_->setConstant(kFilesTop + top);
}

void NoScannedVolumeViewController::setOverviewContainerTop(int top) {
  // The offset is remembered apart from overviewTop_, so that fitPictureAboveOverview can move the
  // resting place during a slide and apply the same offset again.
  overviewContainerTop_ = top;
  overviewTopConstraint_->setConstant(overviewTop_ + top);
}

void NoScannedVolumeViewController::fitPictureAboveOverview() {
  // The overview's rows and hint keep their text's height: the picture
  // above gives up what the pane lacks for them.
  if (!overviewVC_ || !view_) return;
  const int forWidth = overviewVC_->heightForWidth(view_->width());
  // heightForWidth gives -1 when a widget's height does not depend on its width; the size hint is
  // used then.
  const int needed = forWidth >= 0 ? forWidth : overviewVC_->sizeHint().height();
  // With 300 needed, a pane 600 high leaves 236, cut to 220. One 500 high leaves 136, so the
  // overview starts at 52 + 136 + 12 = 200 and has exactly 300. One 340 high leaves -24, so the
  // picture shrinks to 0 and the overview gets only 276.
  const int side = std::clamp(view_->height() - kPictureTop - kPictureGap - needed, 0, kPictureSide);
  pictureWidthConstraint_->setConstant(side);
  pictureHeightConstraint_->setConstant(side);
  overviewTop_ = kPictureTop + side + kPictureGap;
  overviewHeightConstraint_->setConstant(-overviewTop_);
  setOverviewContainerTop(overviewContainerTop_);
}

// Puts the segment's list into the files container and takes the other one out first, so the two
// do not share it. A list already in place is left alone, which makes repeated calls harmless; the
// hint is updated in any case.
void NoScannedVolumeViewController::switchList(int segment) {
  if (segment == 1 && !biggestVC_->parentWidget()) {
    outlineVC_->removeFromContainer();
    filesContainer_->layout()->addWidget(biggestVC_);
    // removeBiggestList hid the list explicitly, and adding it to a layout does not undo that.
    biggestVC_->show();
  } else if (segment == 0 && !outlineVC_->isVisible()) {
    removeBiggestList();
    outlineVC_->addTo(filesContainer_);
  }
  updateArrowContainer();
  updateArrowHint();
}

void NoScannedVolumeViewController::removeBiggestList() {
  if (!biggestVC_->parentWidget()) return;
  // A widget without a parent is a window of its own, so the list is hidden before it is detached.
  // It is kept for the next switch, not deleted.
  biggestVC_->hide();
  biggestVC_->setParent(nullptr);
}

void NoScannedVolumeViewController::segmentSelected(int index) {
  // Asked before switchList, because taking the old list out of the container can cost it the
  // focus. The new list takes the focus only if one of the two had it.
  const bool hadFocus = biggestVC_->isFirstResponder() || outlineVC_->isFirstResponder();
  switchList(index);
  if (index == 0) {
    // The columns get the current root again when they come back; without both a root and a state
    // object this is skipped.
    if (cachedRoot_ && stateObject_) outlineVC_->setWithRoot(cachedRoot_, stateObject_);
    if (hadFocus) outlineVC_->restoreActiveColumnWithMakeActive(true);
  } else {
    biggestVC_->didBecomeVisible(hadFocus);
  }
  if (const auto proxy = listProxyController()) proxy->updateActiveControllerType(index == 0 ? 0 : 1);
}

int NoScannedVolumeViewController::selectedSegment() const { return segmentController_->selectedSegment(); }

void NoScannedVolumeViewController::setSelectedSegment(int segment) { segmentController_->setSelectedSegment(segment); }

int NoScannedVolumeViewController::arrowHintLeft() {
  return OutlineColumnsController::columnWidth() + kArrowHintGap;
}

void NoScannedVolumeViewController::installArrowHint() {
  // A hint already in place keeps its constraints and its alpha, so a repeated call neither
  // doubles the constraints nor makes it blink.
  if (arrowAnimationVC_->parentWidget()) return;
  place(arrowContainer_.data(), arrowAnimationVC_.data());
  // place shows the view, so it is hidden only afterwards; the caller decides when it appears.
  setAlpha(arrowAnimationVC_, 0);
  arrowConstraints_ = {
      tie(arrowAnimationVC_, LayoutAttribute::top, arrowContainer_, LayoutAttribute::top),
      tie(arrowAnimationVC_, LayoutAttribute::bottom, arrowContainer_, LayoutAttribute::bottom),
      tie(arrowAnimationVC_, LayoutAttribute::right, arrowContainer_, LayoutAttribute::right, -kArrowHintRightMargin),
      tie(arrowAnimationVC_, LayoutAttribute::left, arrowContainer_, LayoutAttribute::left, arrowHintLeft())};
}

namespace {

// Takes `view` out of its parent with the constraints that placed it.
void removeFromSuperview(QWidget* view, QList<QPointer<LayoutConstraint>>& constraints) {
  // The constraints refer to the old parent, so they go first. The pointers are guarded: one whose
  // constraint is already gone reads as null, and deleting null does nothing.
  for (const auto& constraint : constraints) delete constraint.data();
  constraints.clear();
  view->hide();
  view->setParent(nullptr);
}

}  // namespace

void NoScannedVolumeViewController::removeArrowHint() {
  if (arrowAnimationVC_->parentWidget()) removeFromSuperview(arrowAnimationVC_, arrowConstraints_);
}

void NoScannedVolumeViewController::addOverviewPanel() {
  place(overViewContainer_.data(), overviewVC_.data());
  overviewConstraints_.clear();
  for (const LayoutAttribute attribute :
       {LayoutAttribute::left, LayoutAttribute::top, LayoutAttribute::width, LayoutAttribute::height}) {
    // Tied to the container and not to the pane, so the panel travels with the container when it
    // slides.
    overviewConstraints_.append(tie(overviewVC_, attribute, overViewContainer_, attribute));
  }
}

void NoScannedVolumeViewController::removeOverviewPanel() {
  if (overviewVC_->parentWidget()) removeFromSuperview(overviewVC_, overviewConstraints_);
}

void NoScannedVolumeViewController::updateArrowHint() {
  const auto proxy = listProxyController();
  if (isAnimating_ || !proxy || !arrowAnimationVC_->parentWidget()) return;
  // Shown only while there is something to select and nothing is selected: three items and no
  // selection show it, selecting one hides it, and an empty list hides it too.
  const bool show = proxy->hasItems() && !proxy->hasSelectedItems();
  setAlpha(arrowAnimationVC_, show ? 1 : 0);
  arrowAnimationVC_->setAnimated(show);
}

void NoScannedVolumeViewController::makeActive() {
  // With the overview in place there is no list on display to take the focus.
  if (overviewIsInWindow()) return;
  if (selectedSegment() == 0) {
    outlineVC_->restoreActiveColumnWithMakeActive(true);
  } else {
    biggestVC_->didBecomeVisible(true);
  }
}

void NoScannedVolumeViewController::refreshItemInfoWithTopLevelItem(const std::shared_ptr<TopLevelItem>& item) {
  topLevelInfoContainer_->updateInfo(item);
  // The overview follows the entry it shows: a volume that answers again
  // shows its sizes in place of the words that it did not.
  if (item && overviewIsInWindow() && overviewEntry_.lock() == item) {
    overviewVC_->updateInfo(item);
    fitPictureAboveOverview();
  }
}

void NoScannedVolumeViewController::setRoot(FolderSystemItem* root, std::shared_ptr<RootViewState> state) {
  // Compared before cachedRoot_ is overwritten. Setting the same root again refreshes the lists
  // but leaves the active column as it is.
  const bool changed = root != cachedRoot_;
  cachedRoot_ = root;
  stateObject_ = std::dynamic_pointer_cast<VolumeStateObject>(state);
  outlineVC_->setWithRoot(root, stateObject_);
  // The biggest-files list follows on the next turn, with the root shown
  // by then; the block keeps this root's tree alive until it runs.
  MainThread::dispatchAsync([weak = weakSelf_, held = ItemRef(root)] {
    // Reads cachedRoot_ when it runs, not the root it was queued with. If A and then B are set in
    // one turn, both blocks pass B, which the second block still keeps alive.
    if (const auto self = weak.lock()) self->biggestVC_->updateWithItem(self->cachedRoot_);
  });
  if (!changed) return;
  if (selectedSegment() == 0) {
    outlineVC_->restoreActiveColumnWithMakeActive(false);
  } else {
    biggestVC_->didBecomeVisible(false);
  }
}

// Only a ScannedFolderRoot with a folder changes the path; any other root leaves the bar's path as
// it was and merely has the font applied again.
void NoScannedVolumeViewController::updatePathWithRoot(const std::shared_ptr<VolumeFolderProtocol>& root) {
  if (!root) return;
  if (const auto scanned = std::dynamic_pointer_cast<ScannedFolderRoot>(root); scanned && scanned->folder()) {
    const FileSystemItem* top = scanned->folder()->getTopParent();
    const QByteArray path = scanned->getFullPath();
    // The second path is that of the topmost parent; a folder without one stands as its own top.
    pathControl_->updateWithPath(path, top ? top->getFullPath() : path);
  }
  // Every component in the bar's own title style.
  if (!pathAttributes_.font) return;
  for (const auto& cell : pathControl_->pathCell().pathComponentCells()) cell->setFont(*pathAttributes_.font);
  pathControl_->update();
}

void NoScannedVolumeViewController::onPathControlPressed(const QUrl& url) {
  const auto listener = listener_.lock();
  // A press with an empty URL, or one that comes after the listener is gone, is dropped.
  if (url.isEmpty() || !listener) return;
  listener->onPathComponentPressedWithUrl(url);
}

std::shared_ptr<DiagramFolderBrowser> NoScannedVolumeViewController::outlineVC() {
  return std::dynamic_pointer_cast<DiagramFolderBrowser>(outlineVC_);
}
