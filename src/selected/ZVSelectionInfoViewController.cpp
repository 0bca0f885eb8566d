/*
 * Builds the footer's widget tree and places the size and count halves in it. Loading happens
 * once, on first need: buildView() makes the separator, the two framed backgrounds and the note
 * row, then viewDidLoad() applies the configurator, which must be set by then. After that,
 * layout() moves the halves between the containers as the mode changes, and setNote() fills or
 * hides the line below. The halves come from outside and are only lent to the containers.
 */
#include "selected/ZVSelectionInfoViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>
#include <memory>

#include "appstyle/StyledLineLabel.h"
#include "selected/MultyStrokeBackgroundView.h"
#include "uikit/ColoredView.h"

namespace {

// Pixels between the framed halves and the note below them.
constexpr int kNoteGap = 4;

// A distance in whole pixels.
int selectionInfoPixels(double distance) { return static_cast<int>(std::lround(distance)); }

// A framed background holding one container that fills it but for the gaps.
QBoxLayout* makeBackgroundAround(MultyStrokeBackgroundView* background, QWidget* container) {
  // Two layouts are made: the outer one is returned so that applyLayout() can set its side gaps,
  // while the inner one is found again through container->layout() when a half is put in.
  auto* layout = new QHBoxLayout(background);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(container);
  auto* pinned = new QVBoxLayout(container);
  pinned->setContentsMargins(0, 0, 0, 0);
  return layout;
}

// Takes every child view out of a container; the footer halves are kept by
// their own controllers.
void detachSubviews(QWidget* container) {
  if (!container) return;
  // Direct children only, so a half comes out whole with its fields still inside it.
  // findChildren() returns a list of its own, which the changes of parent do not disturb.
  for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->setParent(nullptr);
}

void leaveSuperview(QWidget* view) {
  if (view && view->parentWidget()) view->setParent(nullptr);
}

// Adds the half to the container, filling it.
void pinIntoContainer(QWidget* container, QWidget* view) {
  if (!container || !view) return;
  // The container's layout was made by makeBackgroundAround(); adding the half to it also makes
  // the container its parent.
  container->layout()->addWidget(view);
  // Qt hides a widget when its parent changes, so a half that was moved must be shown again.
  view->show();
}

}  // namespace

ZVSelectionInfoViewController::~ZVSelectionInfoViewController() {
  // Once embedded, the view belongs to its parent. Deleting it here also deletes the halves still
  // inside it, and their controllers then find their pointers null.
  if (view_ && !view_->parent()) delete view_;
}

QWidget* ZVSelectionInfoViewController::view() {
  loadView();
  return view_;
}

void ZVSelectionInfoViewController::loadView() {
  if (loaded_) return;
  // Set before building, so that a call to view() or loadView() made during the build returns
  // instead of starting a second one.
  loaded_ = true;
  buildView();
  viewDidLoad();
}

void ZVSelectionInfoViewController::buildView() {
  view_ = new QWidget;
  view_->setObjectName(QStringLiteral("ZVSelectionInfoViewController"));
  auto* column = new QVBoxLayout(view_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  separator_ = new ColoredView(view_);
  separator_->setObjectName(QStringLiteral("separator"));
  separator_->setFixedHeight(1);
  separatorRow_ = new QHBoxLayout;
  separatorRow_->addWidget(separator_);
  column->addLayout(separatorRow_);

  leftBackground_ = new MultyStrokeBackgroundView(view_);
  leftBackground_->setObjectName(QStringLiteral("leftBackground"));
  rightBackground_ = new MultyStrokeBackgroundView(view_);
  rightBackground_->setObjectName(QStringLiteral("rightBackground"));
  leftContainerView_ = new QWidget(leftBackground_);
  leftContainerView_->setObjectName(QStringLiteral("leftContainerView"));
  rightContainerView_ = new QWidget(rightBackground_);
  rightContainerView_->setObjectName(QStringLiteral("rightContainerView"));
  leftBackgroundLayout_ = makeBackgroundAround(leftBackground_, leftContainerView_);
  rightBackgroundLayout_ = makeBackgroundAround(rightBackground_, rightContainerView_);

  stackView_ = new QHBoxLayout;
  stackView_->setContentsMargins(0, 0, 0, 0);
  stackView_->addWidget(leftBackground_);
  stackView_->addWidget(rightBackground_);
  // Takes up the spare width, so the halves stay together at the left.
  stackView_->addStretch();
  column->addLayout(stackView_);

  // The note keeps its gap above it only while it shows.
  noteRow_ = new QWidget(view_);
  auto* noteLayout = new QVBoxLayout(noteRow_);
  noteLayout->setContentsMargins(0, kNoteGap, 0, 0);
  noteLabel_ = new StyledLineLabel(noteRow_);
  noteLabel_->setObjectName(QStringLiteral("noteLabel"));
  noteLayout->addWidget(noteLabel_);
  // Hidden until setNote() brings a text that is not empty.
  noteRow_->hide();
  column->addWidget(noteRow_);
}

void ZVSelectionInfoViewController::setNote(const AttributedString& note) {
  loadView();
  noteLabel_->setAttributedStringValue(note);
  // The row is hidden rather than the label, because the gap belongs to the row's margins and
  // would remain.
  noteRow_->setHidden(note.text.isEmpty());
}

void ZVSelectionInfoViewController::viewDidLoad() {
  // The separator starts hidden; applySeparator() shows it when the configurator holds one.
  separator_->hide();
  // The configurator is read at this point only, so one set after loading would not change the
  // footer.
  if (!configurator_) return;
  if (configurator_->separatorConfigurator) applySeparator(*configurator_->separatorConfigurator);
  applyLayout(configurator_->layoutConfigurator);
  for (MultyStrokeBackgroundView* background : {leftBackground_.data(), rightBackground_.data()}) {
    // setLayer() takes ownership, so each background needs a layer of its own.
    auto layer = std::make_unique<MultyStrokeLayer>();
    layer->setBounds(QRectF(background->rect()));
    layer->setLineWidth(configurator_->borderWidth);
    layer->setFillColor(configurator_->fillColor);
    layer->setCornerRadius(configurator_->cornerRadius);
    layer->setStrokeColors(configurator_->strokeColors);
    background->setLayer(std::move(layer));
  }
}

void ZVSelectionInfoViewController::applySeparator(const ZVSelectionInfoUISeparatorConfigurator& separator) {
  separator_->show();
  separator_->setBackgroundColor(separator.color);
  separatorLeading_ = separator.leadingDistance;
  separatorTop_ = separator.topDistance;
  // The separator's offsets become the left and top margins of its row; 12.4 becomes 12 pixels.
  separatorRow_->setContentsMargins(selectionInfoPixels(separatorLeading_), selectionInfoPixels(separatorTop_), 0, 0);
}

void ZVSelectionInfoViewController::applyLayout(const ZVSelectionInfoUILayoutConfigurator& layout) {
  stackView_->setSpacing(selectionInfoPixels(layout.distanceBetweenViews));
  leftContainerMinWidth_ = layout.leftContainerMinWidth;
  rightContainerMinWidth_ = layout.rightContainerMinWidth;
  // Minimum widths are rounded up and gaps to the nearest pixel, so a fractional width never makes
  // a frame narrower than asked.
  leftBackground_->setMinimumWidth(static_cast<int>(std::ceil(leftContainerMinWidth_)));
  rightBackground_->setMinimumWidth(static_cast<int>(std::ceil(rightContainerMinWidth_)));
  leftCounterTrailing_ = layout.leftCounterTrailingDistance;
  rightCounterTrailing_ = layout.rightCounterTrailingDistance;
  // The gap before each half is ours to choose: it matches the one after it.
  const int left = selectionInfoPixels(leftCounterTrailing_);
  const int right = selectionInfoPixels(rightCounterTrailing_);
  // A trailing distance of 11 gives 11 pixels on either side of the container.
  leftBackgroundLayout_->setContentsMargins(left, 0, left, 0);
  rightBackgroundLayout_->setContentsMargins(right, 0, right, 0);
}

// Places the halves for a mode. A lone half, size or count, goes into the left container; the
// right frame is not hidden here, which the presenter does before calling.
void ZVSelectionInfoViewController::layout(SelectionInfoMode mode, QWidget* sizeView, QWidget* countView) {
  loadView();
  switch (mode) {
    case SelectionInfoMode::countAndSize:
      // Both halves leave their places before either is put back, since one may have to cross
      // over: after countOnly the count sits on the left and now belongs on the right.
      leaveSuperview(sizeView);
      leaveSuperview(countView);
      detachSubviews(leftContainerView_);
      detachSubviews(rightContainerView_);
      pinIntoContainer(leftContainerView_, sizeView);
      pinIntoContainer(rightContainerView_, countView);
      return;
    case SelectionInfoMode::countOnly:
      leaveSuperview(countView);
      // Takes out the size half left from an earlier mode, which would otherwise share the
      // container with the count. Without a parent it stays alive until its own controller deletes
      // it.
      detachSubviews(leftContainerView_);
      pinIntoContainer(leftContainerView_, countView);
      return;
    // Any mode other than the two above shows the size alone, sizeOnly included.
    default:
      leaveSuperview(sizeView);
      detachSubviews(leftContainerView_);
      pinIntoContainer(leftContainerView_, sizeView);
      return;
  }
}
