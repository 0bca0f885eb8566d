/*
 * Builds and drives the sheet on which a run of operations is reviewed, watched and finished.
 * view() makes the widgets; after that the view model's state notices lead to updateFromModel(),
 * which compares the new state with the stored state_, and then to render(), which sets the
 * widgets for review, progress or completion. The close and remove buttons report to the delegate,
 * and the resulting change comes back through the same notices. removeButtonClosesSheet_ decides
 * what the main button does, so render() sets it together with the button's title.
 */
#include "selected/RemoveListViewController.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShortcut>
#include <QVBoxLayout>

#include "appstyle/FigmaColor.h"
#include "appstyle/FigmaTextStyle.h"
#include "appstyle/MarkupTextStyler.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "appstyle/VSLUIConstants.h"
#include "diagram/FileContextMenuContrtollerLocalizable.h"
#include "files/FileDisplayName.h"
#include "foundation/Geometrics.h"
#include "foundation/SimpleObservableBoolean.h"
#include "selected/ActionTypeContextMenuController.h"
#include "selected/OperationsListViewRepresentation.h"
#include "selected/RemoveAnimationContainer.h"
#include "selected/RemoveListViewControllerDelegate.h"
#include "selected/RemoveListViewControllerLocalizable.h"
#include "uikit/IsMouseOver.h"
#include "uikit/RoundedCornersClip.h"

namespace {

using Texts = RemoveListViewControllerLocalizable;

// The bottom bar's buttons on the sheet's dark background.
const char* const kBottomBarButtonStyle =
    "QPushButton { color: rgba(225, 235, 245, 0.92); background: rgba(255, 255, 255, 0.10);"
    " border: 1px solid rgba(255, 255, 255, 0.16); border-radius: 8px; padding: 6px 16px; }"
    "QPushButton:disabled { color: rgba(225, 235, 245, 0.36); }"
    "QPushButton:pressed { background: rgba(255, 255, 255, 0.18); }";

const char* const kOptionsButtonStyle =
    "QPushButton { color: rgba(225, 235, 245, 0.92); background: transparent; border: none; padding: 4px 10px; }"
    "QPushButton:disabled { color: rgba(225, 235, 245, 0.36); }";

// Whether a finished run offers Retry: an item not done, or one in the
// Trash that root may still make the user's.
bool offersRetry(const OperationsManagerState& state) {
  // A state without final counts gives null here, which reads as no retry.
  const auto* counts = state.counts();
  return counts && counts->offersRetry();
}

// Picks one of three ready-made texts. The remove text is also the answer for a value the switch
// does not list, so control cannot run off the end.
QString byAction(CollectionAction action, QString remove, QString move, QString copy) {
  switch (action) {
    case CollectionAction::move:
      return move;
    case CollectionAction::copy:
      return copy;
    case CollectionAction::remove:
      break;
  }
  return remove;
}

}  // namespace

// Starts with a view model over no items, so there is something to ask before
// setModelViewRepresentation(). state_ stays empty until updateFromModel() runs, and render() does
// nothing before then.
RemoveListViewController::RemoveListViewController()
    : modelViewRepresentation_(std::make_shared<OperationsListViewRepresentation>(OperationsViewRepresentation::Items{})),
      isProcessing_(std::make_shared<SimpleObservableBoolean>(false)) {}

RemoveListViewController::~RemoveListViewController() {
  // The sheet's views go with their controller, unless a host still has
  // them; later, since the last press on one of them may have released it.
  if (view_ && !view_->parentWidget()) view_->deleteLater();
}

// viewDidLoad() has to follow buildViews(), as it works on the widgets made there. Public widgets
// such as sizeContainerView can be used once this has been called.
QWidget* RemoveListViewController::view() {
  if (!view_) {
    buildViews();
    viewDidLoad();
  }
  return view_;
}

// Stacks a column on underBlurView: description row, content area, success line and bottom bar.
// The content area has stretch factor 1, so it takes the spare height while the other rows keep
// theirs.
void RemoveListViewController::buildViews() {
  view_ = new QWidget;
  view_->setObjectName(QStringLiteral("RemoveListViewController"));
  auto* rootLayout = new QGridLayout(view_);
  rootLayout->setContentsMargins(0, 0, 0, 0);
  underBlurView = new RemoveListUnderBlurView(view_);
  rootLayout->addWidget(underBlurView, 0, 0);

  // Everything lies on the background, so that a press on an empty spot
  // reaches it and drags the window.
  auto* column = new QVBoxLayout(underBlurView);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // The sheet slides over the whole window, title strip included, where the
  // window's buttons and menus stay on top: the description starts below it.
  auto* descriptionRow = new QHBoxLayout;
  descriptionRow->setContentsMargins(32, kTitleStripHeight + 8, 32, 12);
  topDescriptionField = new StyledLineLabel(underBlurView);
  topDescriptionField->setObjectName(QStringLiteral("topDescriptionField"));
  topDescriptionField->setMinimumHeight(24);
  descriptionRow->addWidget(topDescriptionField);
  column->addLayout(descriptionRow);

  removeContentArea = new QWidget(underBlurView);
  removeContentArea->setObjectName(QStringLiteral("removeContentArea"));
  auto* content = new QVBoxLayout(removeContentArea);
  content->setContentsMargins(24, 0, 24, 12);
  content->setSpacing(12);
  outlineViewContainerView = new QWidget(removeContentArea);
  auto* outlineFrame = new QVBoxLayout(outlineViewContainerView);
  outlineFrame->setContentsMargins(0, 0, 0, 0);
  outlineView = new ReviewOpearionsOutlineView(outlineViewContainerView);
  outlineView->setObjectName(QStringLiteral("outlineView"));
  outlineFrame->addWidget(outlineView);
  content->addWidget(outlineViewContainerView, 1);

  auto* optionsRow = new QHBoxLayout;
  optionsBox = new QWidget(removeContentArea);
  optionsBox->setObjectName(QStringLiteral("optionsBox"));
  auto* optionsLayout = new QHBoxLayout(optionsBox);
  optionsLayout->setContentsMargins(4, 2, 4, 2);
  optionsButton = new QPushButton(optionsBox);
  optionsButton->setObjectName(QStringLiteral("optionsButton"));
  // U+22EF is the midline ellipsis, used as a text label in place of an icon.
  optionsButton->setText(QStringLiteral("\u22EF"));
  optionsButton->setStyleSheet(QString::fromLatin1(kOptionsButtonStyle));
  optionsLayout->addWidget(optionsButton);
  optionsRow->addWidget(optionsBox);
  // Left empty here; RemoveListPresenter::init() lays the count-and-size footer out in it.
  sizeContainerView = new QWidget(removeContentArea);
  sizeContainerView->setObjectName(QStringLiteral("sizeContainerView"));
  sizeContainerView->setMinimumHeight(28);
  optionsRow->addWidget(sizeContainerView, 1);
  content->addLayout(optionsRow);
  column->addWidget(removeContentArea, 1);

  successInfoTextContainer = new QWidget(underBlurView);
  successInfoTextContainer->setObjectName(QStringLiteral("successInfoTextContainer"));
  auto* success = new QHBoxLayout(successInfoTextContainer);
  success->setContentsMargins(32, 8, 32, 8);
  successInfoTextField = new StyledLineLabel(successInfoTextContainer);
  successInfoTextField->setObjectName(QStringLiteral("successInfoTextField"));
  success->addWidget(successInfoTextField, 1);
  auto* showInFinder = new QPushButton(successInfoTextContainer);
  showInFinder->setObjectName(QStringLiteral("showInFinderButton"));
  showInFinder->setText(QStringLiteral("\u2197"));
  showInFinder->setToolTip(FileContextMenuContrtollerLocalizable::showInFinderMenuItemTitle());
  showInFinder->setStyleSheet(QString::fromLatin1(kOptionsButtonStyle));
  QObject::connect(showInFinder, &QPushButton::clicked, view_, [this] { onShowInFinderPressed(); });
  success->addWidget(showInFinder);
  column->addWidget(successInfoTextContainer);

  bottomBarContainer = new QWidget(underBlurView);
  bottomBarContainer->setObjectName(QStringLiteral("bottomBarContainer"));
  auto* barStack = new QGridLayout(bottomBarContainer);
  barStack->setContentsMargins(0, 0, 0, 0);
  bottomBarView = new RemoveListBottomBarView(bottomBarContainer);
  barStack->addWidget(bottomBarView, 0, 0);
  // The controls are children of bottomBarView, so Qt paints its fill first and the controls over
  // it.
  auto* bar = new QHBoxLayout(bottomBarView);
  bar->setContentsMargins(32, 16, 32, 16);
  bar->setSpacing(12);
  progressBar = new CustomProgressBar(bottomBarView);
  progressBar->setObjectName(QStringLiteral("progressBar"));
  progressBar->setFixedHeight(8);
  bar->addWidget(progressBar, 1, Qt::AlignVCenter);
  // This stretch has factor 0, so it gives way to the progress bar's factor 1 while the bar shows.
  // With the bar hidden it fills the row and keeps the buttons at the far end.
  bar->addStretch();
  closeButton = new QPushButton(bottomBarView);
  closeButton->setObjectName(QStringLiteral("closeButton"));
  removeButton = new QPushButton(bottomBarView);
  removeButton->setObjectName(QStringLiteral("removeButton"));
  for (QPushButton* button : {closeButton.data(), removeButton.data()}) {
    button->setStyleSheet(QString::fromLatin1(kBottomBarButtonStyle));
    bar->addWidget(button);
  }
  column->addWidget(bottomBarContainer);

  QObject::connect(removeButton, &QPushButton::clicked, view_, [this] {
    // The flag is read at the press, not when connecting, so one button serves as Remove, Retry or
    // Close, as the last render() left it.
    if (removeButtonClosesSheet_) {
      onCloseButtonPressed();
    } else {
      onRemoveButtonPressed();
    }
  });
  QObject::connect(closeButton, &QPushButton::clicked, view_, [this] { onCloseButtonPressed(); });
  QObject::connect(optionsButton, &QPushButton::clicked, view_, [this] { onOptionsButtonPressed(); });
  connectKeys();
}

// Binds keys to handlers. The shortcut context limits them to times when the focus is in view_ or
// one of its children, so keys typed elsewhere in the window do not press the sheet's buttons.
void RemoveListViewController::connectKeys() {
  const auto key = [this](QKeySequence keys, void (RemoveListViewController::*pressed)()) {
    auto* shortcut = new QShortcut(keys, view_, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, view_, [this, pressed] { (this->*pressed)(); });
  };
  key(QKeySequence(Qt::Key_Escape), &RemoveListViewController::onEscapePressed);
  // Qt tells the main Return key from the keypad's Enter, so both are bound to the same handler.
  key(QKeySequence(Qt::Key_Return), &RemoveListViewController::onReturnPressed);
  key(QKeySequence(Qt::Key_Enter), &RemoveListViewController::onReturnPressed);
  // The list takes the keyboard when the sheet comes.
  view_->setFocusProxy(outlineView);
}

void RemoveListViewController::viewDidLoad() {
  setUpOutline();
  optionsBox->setAutoFillBackground(true);
  // autoFillBackground paints the palette's Window colour. palette() gives a const reference, so a
  // copy is changed and set back.
  QPalette fill = optionsBox->palette();
  fill.setColor(QPalette::Window, nsColor(FigmaColor::other_5_16percents));
  optionsBox->setPalette(fill);
  RoundedCornersClip::install(*optionsBox, 8);
  // The bar's lower corners follow the sheet's; the sheet itself is
  // rounded all round.
  constexpr int lowerCorners = RoundedCornersClip::bottomLeft | RoundedCornersClip::bottomRight;
  RoundedCornersClip::install(*bottomBarContainer, VSLUIConstants::largeCornerRadius, lowerCorners);
  RoundedCornersClip::install(*bottomBarView, VSLUIConstants::largeCornerRadius, lowerCorners);
  RoundedCornersClip::install(*view_, VSLUIConstants::largeCornerRadius);
  // render() shows, hides, enables and disables this button but leaves its title alone; at the end
  // of a run it is the main button that reads Close.
  closeButton->setText(Texts::cancelButtonTitle());
  // Hidden until there is a result to tell: renderSummaryLine() or the end of the success
  // animation shows it.
  successInfoTextContainer->hide();
}

// Subscribes first, then takes the current state and rows. The controller must already be owned by
// a shared_ptr, or the listener would be empty. With a null view model updateFromModel() returns
// early and the last rendered state stays.
void RemoveListViewController::setModelViewRepresentation(std::shared_ptr<OperationsListViewRepresentation> representation) {
  modelViewRepresentation_ = std::move(representation);
  if (modelViewRepresentation_) modelViewRepresentation_->setListener(weak_from_this());
  updateFromModel();
  reloadOutline();
}

void RemoveListViewController::setActionTypeMenuController(std::shared_ptr<ActionTypeContextMenuController> controller) {
  actionTypeMenuController_ = std::move(controller);
}

// The flag is kept as well as rendered, because later states consult it again. It counts in review
// and when Retry is offered; during a run, and when the main button closes the sheet, render()
// sets the button without it.
void RemoveListViewController::setRemoveActionEnable(bool enable) {
  isRemoveActionEnable_ = enable;
  render();
}

// The order matters. The old state_ is compared with the new one before it is replaced, and the
// animation starts before render(), because renderSummaryLine() looks at animationContainer_ to
// decide whether to hold the success line back.
void RemoveListViewController::updateFromModel() {
  if (!modelViewRepresentation_) return;
  const OperationsManagerState newState = modelViewRepresentation_->state();
  const CollectionAction action = modelViewRepresentation_->action();
  // A sheet opened on a finished run has rendered nothing yet, so it shows
  // the result without playing it.
  const bool justEnded = state_ && !state_->isCompleted() && newState.isCompleted();
  // True at the step from an unfinished state to a completed one. A second completed notice finds
  // state_ already completed, so the result is not played or reported again.
  if (justEnded) {
    const auto& counts = *newState.counts();
    bool animated = false;
    // The success plays only for a run that did every item cleanly: none
    // failed, none was gone already and none was done with a warning.
    if (counts.failedCount == 0 && counts.goneCount == 0 && counts.warnedCount == 0 && counts.successCount > 0) {
      playResultAnimation(counts.removedSize, counts.successCount, action);
      animated = true;
    }
    // Reported also when nothing was played: 5 items done, 1 of them with a warning, gives
    // animated false. A negative size is reported as 0.
    if (auto target = delegate()) {
      target->removeListViewControllerDidComplete(*this, std::max<int64_t>(counts.removedSize, 0), animated);
    }
  }
  // The field exists once view() has built the widgets, and a view model may be set before that.
  if (topDescriptionField) {
    const auto styler = TextStyleApplierGenerator::generator(FigmaColor::text_callout_56percents,
                                                             FigmaTextStyle::style32, TextAlignment::left,
                                                             LineBreakMode::byTruncatingTail);
    topDescriptionField->setAttributedStringValue(styler->convert(topDescriptionText(newState, action)));
  }
  state_ = newState;
  render();
}

// Brings the widgets in line with state_. It can be called again without a new state, as
// setRemoveActionEnable() does, because the branches set values rather than toggle them.
void RemoveListViewController::render() {
  if (!state_ || !view_) return;
  const OperationsManagerState& state = *state_;
  const CollectionAction action = modelViewRepresentation_ ? modelViewRepresentation_->action() : CollectionAction::remove;
  removeButton->setText(removeButtonTitle(state, action));
  if (state.isReview()) {
    isProcessing_->setValue(false);
    progressBar->hide();
    progressBar->turnOnCandyAnimation(false);
    removeButtonClosesSheet_ = false;
    // Two conditions have to hold: the action is permitted from outside, and the view model has
    // something left to run.
    removeButton->setEnabled(isRemoveActionEnable_ && hasItemsToRun());
    closeButton->setEnabled(true);
    closeButton->show();
    optionsBox->show();
    optionsButton->setEnabled(true);
  } else if (const auto* progress = state.progress()) {
    isProcessing_->setValue(true);
    progressBar->turnOnCandyAnimation(true);
    progressBar->show();
    progressBar->setProgress(static_cast<float>(progress->fraction), false);
    // Each row draws its item's outcome as it stands: the items done since
    // the last report show theirs now, not all at the end of the run.
    if (outlineView) outlineView->viewport()->update();
    removeButtonClosesSheet_ = false;
    // With both buttons disabled, takesKey() refuses them too, so Return and Escape do nothing
    // during a run.
    removeButton->setEnabled(false);
    closeButton->setEnabled(false);
    // The visibility of optionsBox is left as it was: in view when the run began from review,
    // still hidden when it began straight from a completed state.
    optionsButton->setEnabled(false);
  } else if (const auto* counts = state.counts()) {
    progressBar->turnOnCandyAnimation(false);
    progressBar->hide();
    optionsBox->hide();
    // removeButtonTitle() puts the same offersRetry() question, so the title and what the press
    // does agree; change the two together. Without a retry the main button becomes Close and the
    // separate close button would be a duplicate, so it is hidden.
    if (!counts->offersRetry()) {
      removeButtonClosesSheet_ = true;
      // Enabled whatever isRemoveActionEnable_ says, since the press now closes the sheet and must
      // stay possible.
      removeButton->setEnabled(true);
      closeButton->hide();
    } else {
      removeButtonClosesSheet_ = false;
      removeButton->setEnabled(isRemoveActionEnable_ && hasItemsToRun());
      closeButton->setEnabled(true);
      closeButton->show();
    }
    renderSummaryLine(*counts);
    // Set after the rest, so the buttons and the summary line are up to date when the value turns
    // false.
    isProcessing_->setValue(false);
  }
}

// The destination arrives with the run's final update, after the completed
// state was first reported: the first completed rendering leaves the line
// empty and the next one fills it.
void RemoveListViewController::renderSummaryLine(const OperationsManagerState::Completed& counts) {
  // Choosing between an optional and std::nullopt produces a temporary; binding it to a const
  // reference keeps it alive to the end of the function.
  const auto& folder = modelViewRepresentation_ ? modelViewRepresentation_->destinationFolder() : std::nullopt;
  // One failure is enough to leave the line empty: 9 done and 1 failed shows no text, while 9 done
  // with 1 warning does, provided the folder is known.
  if (counts.failedCount >= 1 || counts.successCount == 0 || !folder) {
    successInfoTextField->setAttributedStringValue({});
    return;
  }
  MarkupTextStyler styler;
  styler.apply(FigmaTextStyle::style24, FigmaColor::text_caption2_78percents);
  styler.apply(FigmaTextStyle::style23, FigmaColor::text_caption1_92percents, QStringLiteral("b"));
  styler.setParagraphStyle(TextStyleApplierGenerator::paragraphStyle(TextAlignment::left, std::nullopt,
                                                                     LineBreakMode::byTruncatingTail),
                           MarkupTextStyler::DefaultTag());
  // The folder is held as bytes in the file system's encoding, so it is decoded before its last
  // component is taken: a path ending in /Photos gives Photos.
  const QString folderName = FileDisplayName::lastPathComponent(QFile::decodeName(*folder));
  // The view model cannot be null here: without one there is no folder, and the function has
  // returned above.
  const CollectionAction action = modelViewRepresentation_->action();
  successInfoTextField->setAttributedStringValue(
      styler.convert(successInfoText(counts.successCount, action, folderName)));
  // The success scene shows the line once it hides; without one, the line
  // shows at once.
  if (!animationContainer_) successInfoTextContainer->show();
}

QString RemoveListViewController::successInfoText(int64_t count, CollectionAction action, const QString& folderName) {
  const int shown = static_cast<int>(count);
  // The name is placed in markup text. Escaping keeps a folder called a<b>c from being read as
  // containing a tag.
  const QString escapedName = MarkupTextStyler::escapedForMarkup(folderName);
  switch (action) {
    case CollectionAction::move:
      return Texts::movedItemsCountInfoWithCount(shown, escapedName);
    case CollectionAction::copy:
      return Texts::copiedItemsCountInfoWithCount(shown, escapedName);
    case CollectionAction::remove:
      break;
  }
  // The text for a removal takes the count alone; the folder name is used for moves and copies.
  return Texts::removedItemsCountInfoWithCount(shown);
}

namespace {

// Keeps `overlay` over the top of `host` down to where `bar` begins, as
// the host is resized.
class AboveBarGeometry : public QObject {
 public:
  // Being a child of the overlay, this object is deleted with it, and Qt then drops its event
  // filters. The first place() is needed because no resize or move event need follow the
  // installation.
  AboveBarGeometry(QWidget& overlay, QWidget& host, QWidget* bar)
      : QObject(&overlay), overlay_(&overlay), host_(&host), bar_(bar) {
    host.installEventFilter(this);
    if (bar) bar->installEventFilter(this);
    place();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The bar's moves count as much as the host's resizes, since the top of the bar sets the
    // overlay's height.
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) place();
    // The base implementation returns false, so the host and the bar still receive the event.
    return QObject::eventFilter(watched, event);
  }

 private:
  void place() {
    if (!overlay_ || !host_) return;
    // The bar's top is mapped into the host's coordinates. In a host 600 high with the bar
    // starting at 540, the overlay is 540 high; with no bar, or one not visible, it takes the full
    // 600.
    const int bottom = bar_ && bar_->isVisible() ? bar_->mapTo(host_, QPoint(0, 0)).y() : host_->height();
    overlay_->setGeometry(0, 0, host_->width(), std::max(0, bottom));
  }

  // Qt may delete the three widgets in different orders, and QPointer turns null when its widget
  // goes.
  QPointer<QWidget> overlay_;
  QPointer<QWidget> host_;
  QPointer<QWidget> bar_;
};

// The result of new is not kept, because the overlay owns the object as its QObject parent.
void keepAboveBottomBar(QWidget& overlay, QWidget& host, QWidget* bar) { new AboveBarGeometry(overlay, host, bar); }

}  // namespace

// An existing container means that a result has already been played on this sheet, so no second
// overlay is stacked on it.
void RemoveListViewController::playResultAnimation(int64_t freedSize, int64_t successCount, CollectionAction action) {
  if (animationContainer_ || !view_) return;
  animationContainer_ = std::make_unique<RemoveAnimationContainer>(view_);
  // Over everything but the bottom bar, whose Close button stays in reach.
  keepAboveBottomBar(*animationContainer_->view(), *view_, bottomBarContainer);
  animationContainer_->view()->raise();
  animationContainer_->view()->show();
  // The callback holds the controller weakly. The controller owns the container and the container
  // keeps the callback, so a strong pointer would form a cycle that keeps them all alive.
  animationContainer_->setHideAnimationCompletion([weak = weak_from_this()] {
    const auto self = weak.lock();
    if (self && self->successInfoTextContainer) self->successInfoTextContainer->show();
  });
  animationContainer_->showResults(removeContentArea, topDescriptionField, {}, {}, resultSizeText(freedSize),
                                   resultCountText(successCount, action));
}

// Progress and completion are tested first; whatever remains is described as a review.
QString RemoveListViewController::topDescriptionText(const OperationsManagerState& state, CollectionAction action) {
  if (state.isInProgress()) {
    return byAction(action, Texts::removingSelectedItemsLabel(), Texts::movingSelectedItemsLabel(),
                    Texts::copyingSelectedItemsLabel());
  }
  if (const auto* counts = state.counts()) return completedDescriptionText(*counts, action);
  return byAction(action, Texts::reviewAndComfirmRemovalSelectedItems(), Texts::reviewAndComfirmMoveSelectedItems(),
                  Texts::reviewAndComfirmCopySelectedItems());
}

// "Successfully completed" only when every item was done cleanly; otherwise
// what was not done or not done cleanly, and whether anything was. A run
// stopped before its first item did none and found none gone.
QString RemoveListViewController::completedDescriptionText(const OperationsManagerState::Completed& counts,
                                                           CollectionAction action) {
  // The first match wins, so the order is part of the result. With 3 done, 1 failed and 2 gone the
  // run completed with errors; with none done, 1 failed and 2 gone, nothing was done; with 3 done,
  // 1 gone and 1 warned, some were gone.
  if (counts.failedCount >= 1 && counts.successCount >= 1) {
    return byAction(action, Texts::removalCompletedWithErrorsLabel(), Texts::moveCompletedWithErrorsLabel(),
                    Texts::copyCompletedWithErrorsLabel());
  }
  if (counts.successCount == 0 && counts.failedCount == 0 && counts.goneCount >= 1) {
    return byAction(action, Texts::removalNothingAtItsPlaceLabel(), Texts::moveNothingAtItsPlaceLabel(),
                    Texts::copyNothingAtItsPlaceLabel());
  }
  // Reached with no success when something failed, or when all the counts are 0.
  if (counts.successCount == 0) {
    return byAction(action, Texts::removalCompletedNoneDoneLabel(), Texts::moveCompletedNoneDoneLabel(),
                    Texts::copyCompletedNoneDoneLabel());
  }
  // From here on at least one item was done and none failed; the other combinations have returned
  // above.
  if (counts.goneCount >= 1) {
    return byAction(action, Texts::removalCompletedSomeGoneLabel(), Texts::moveCompletedSomeGoneLabel(),
                    Texts::copyCompletedSomeGoneLabel());
  }
  if (counts.warnedCount >= 1) {
    return byAction(action, Texts::removalCompletedWithWarningsLabel(), Texts::moveCompletedWithWarningsLabel(),
                    Texts::copyCompletedWithWarningsLabel());
  }
  return byAction(action, Texts::removalSuccessfullyCompletedLabel(), Texts::moveSuccessfullyCompletedLabel(),
                  Texts::copySuccessfullyCompletedLabel());
}

QString RemoveListViewController::removeButtonTitle(const OperationsManagerState& state, CollectionAction action) {
  // Once the run is over the action no longer affects the title. Before that, progress included,
  // the title names the action.
  if (state.isCompleted()) return offersRetry(state) ? Texts::retryButtonTitle() : Texts::closeButtonTitle();
  return byAction(action, Texts::removeButtonTitle(), Texts::moveToFolderButtonTitle(),
                  Texts::copyToFolderButtonTitle());
}

QString RemoveListViewController::resultCountText(int64_t count, CollectionAction action) {
  const int shown = static_cast<int>(count);
  return byAction(action, Texts::successfulyRemovedItems(shown), Texts::successfulyMovedItems(shown),
                  Texts::successfulyCopiedItems(shown));
}

QString RemoveListViewController::resultSizeText(int64_t bytes) {
  // The clamp to 0 comes before the cast, because a negative size turned into quint64 would become
  // a huge number.
  const QString formatted = Geometrics::convertToStringFromFileSize(static_cast<quint64>(std::max<int64_t>(bytes, 0)));
  const QStringList parts = formatted.split(QLatin1Char(' '));
  // Number and unit are styled apart when there are exactly two parts: "12.5 MB" becomes
  // "<b>12.5</b> MB". Text that splits any other way is returned without markup.
  if (parts.size() != 2) return formatted;
  return QStringLiteral("<b>") + parts[0] + QStringLiteral("</b> ") + parts[1];
}

void RemoveListViewController::viewRepresentationDidChangeState() { updateFromModel(); }

// A tick taken off or put back may leave the button nothing to act on, or
// give it something again.
void RemoveListViewController::viewRepresentationDidChangeItems() {
  // The run's state has not changed, so updateFromModel() is not needed; render() asks
  // hasItemsToRun() again for the main button.
  reloadOutline();
  render();
}

bool RemoveListViewController::hasItemsToRun() const {
  // Without a view model the answer is true, which leaves the button to isRemoveActionEnable_
  // alone.
  return !modelViewRepresentation_ || modelViewRepresentation_->hasItemsToRun();
}

void RemoveListViewController::onOptionsButtonPressed() {
  if (actionTypeMenuController_) actionTypeMenuController_->showContextMenuForView(optionsButton);
}

void RemoveListViewController::onRemoveButtonPressed() {
  // The controller does not start the run itself. Retry takes this same path, so the delegate gets
  // one kind of request for a first run and a repeated one.
  if (auto target = delegate()) target->removeListViewControllerDidPressRemove(*this);
}

// Reached from the close button and also from the main button while removeButtonClosesSheet_ is
// set.
void RemoveListViewController::onCloseButtonPressed() {
  if (auto target = delegate()) target->removeListViewControllerDidPressClose(*this);
}

void RemoveListViewController::onShowInFinderPressed() { revealDestination(); }

namespace {

// QAbstractButton::click() ignores a disabled button but still fires on a hidden one, so
// visibility has to be tested here, or a key could press a button that is not on screen.
bool takesKey(const QPushButton* button) { return button && button->isVisible() && button->isEnabled(); }

}  // namespace

void RemoveListViewController::onEscapePressed() {
  // The close button comes first when it can be pressed. Otherwise the main button is used, but
  // just while it closes the sheet; without the flag test Escape could start a run.
  if (takesKey(closeButton)) {
    closeButton->click();
  } else if (removeButtonClosesSheet_ && takesKey(removeButton)) {
    removeButton->click();
  }
}

void RemoveListViewController::onReturnPressed() {
  // click() goes through the button's own connection, so Return removes, retries or closes,
  // whichever the button currently stands for.
  if (takesKey(removeButton)) removeButton->click();
}
