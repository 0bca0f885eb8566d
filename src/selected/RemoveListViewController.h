#pragma once

#include <QByteArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>

#include "appstyle/CustomProgressBar.h"
#include "appstyle/StyledLineLabel.h"
#include "operations/CollectionAction.h"
#include "operations/OperationsListViewRepresentationListener.h"
#include "operations/OperationsManagerState.h"
#include "selected/OperationsGroupCellViewListener.h"
#include "selected/OperationsGroupListener.h"
#include "selected/RemoveListBottomBarView.h"
#include "selected/RemoveListContextMenuType.h"
#include "selected/RemoveListUnderBlurView.h"
#include "selected/ReviewOpearionsOutlineView.h"

class ActionTypeContextMenuController;
class OperationItem;
class OperationsGroup;
class OperationsListItemDelegate;
class OperationsListOutlineModel;
class QAction;
class OperationsListViewRepresentation;
class QMenu;
class RemoveAnimationContainer;
class RemoveListViewControllerDelegate;
class SimpleObservableBoolean;

// The review sheet: a description line, the outline of the run's items, the
// options button with the action menu, the count-and-size footer, the action
// and Close buttons and the progress bar; after a fully successful run the
// result animation and a summary line. It renders one of three states
// (review, in progress, completed) for each action from the run's view model
// and asks its delegate, the presenter, to start or to close. Main thread.
class RemoveListViewController : public OperationsListViewRepresentationListener,
                                 public OperationsGroupListener,
                                 public OperationsGroupCellViewListener,
                                 public std::enable_shared_from_this<RemoveListViewController> {
 public:
  // The height of the window's title strip with its buttons and menus.
  static constexpr int kTitleStripHeight = 52;

  RemoveListViewController();
  ~RemoveListViewController() override;
  RemoveListViewController(const RemoveListViewController&) = delete;
  RemoveListViewController& operator=(const RemoveListViewController&) = delete;

  // Builds the views (the design's window layout) and runs viewDidLoad.
  QWidget* view();
  void viewDidLoad();

  void setDelegate(std::weak_ptr<RemoveListViewControllerDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<OperationsListViewRepresentation>& modelViewRepresentation() const {
    return modelViewRepresentation_;
  }
  // Listens to it, then updateFromModel and reloadOutline.
  void setModelViewRepresentation(std::shared_ptr<OperationsListViewRepresentation> representation);
  void setActionTypeMenuController(std::shared_ptr<ActionTypeContextMenuController> controller);
  const std::optional<OperationsManagerState>& state() const { return state_; }
  bool isRemoveActionEnable() const { return isRemoveActionEnable_; }
  void setRemoveActionEnable(bool enable);
  const std::shared_ptr<SimpleObservableBoolean>& isProcessing() const { return isProcessing_; }
  RemoveAnimationContainer* animationContainer() const { return animationContainer_.get(); }

  void updateFromModel();
  void render();
  bool hasItemsToRun() const;
  void playResultAnimation(int64_t freedSize, int64_t successCount, CollectionAction action);
  static QString topDescriptionText(const OperationsManagerState& state, CollectionAction action);
  // The description of a finished run, from its counts.
  static QString completedDescriptionText(const OperationsManagerState::Completed& counts, CollectionAction action);
  static QString removeButtonTitle(const OperationsManagerState& state, CollectionAction action);
  static QString resultCountText(int64_t count, CollectionAction action);
  static QString resultSizeText(int64_t bytes);
  // The summary line's markup after a run without failures; the folder's
  // name is escaped before it goes into the markup.
  static QString successInfoText(int64_t count, CollectionAction action, const QString& folderName);

  void viewRepresentationDidChangeState() override;
  void viewRepresentationDidChangeItems() override;
  void operationsGroupDidChangeExpandState() override;

  // Buttons.
  void onOptionsButtonPressed();
  void onRemoveButtonPressed();
  void onCloseButtonPressed();
  void onShowInFinderPressed();
  // The keyboard, as on every sheet here: Escape is Cancel, or Close once a
  // run without failures has ended; Return and Enter press the action
  // button. A disabled or hidden button takes no key.
  void onEscapePressed();
  void onReturnPressed();

  // --- The outline and its item commands ---
  // Makes the outline, its row delegate and its context menu.
  void setUpOutline();
  // Reloads the rows and opens or closes each section by its group.
  void reloadOutline();
  std::optional<QUrl> itemURL(const OperationItem& item) const;
  // The location of the selected (current) or clicked row's item, if any.
  std::optional<QUrl> itemURL(RemoveListOutlineViewSelectionType selection) const;
  // Whether a context-menu command may act on the clicked row.
  bool validateMenuItem(const QAction* menuItem) const;
  // The context menu's commands, on the clicked row.
  void showInFinderMenuAction();
  void getInformationContextMenuItemAction();
  void quickLookContextMenuItemAction();
  // A section's arrow: closes an open section, opens a closed one.
  void toggleGroup(OperationsGroup& group);
  void operationsGroupCellDidPressExpand(OperationsGroup& group) override;
  bool canPerformContextAction(RemoveListContextMenuType type) const;
  void performContextAction(RemoveListContextMenuType type, RemoveListOutlineViewSelectionType selection);
  void showInFinder(RemoveListOutlineViewSelectionType selection);
  void showInfo(RemoveListOutlineViewSelectionType selection);
  void quickLook(RemoveListOutlineViewSelectionType selection);
  // Opens the run's destination (the Trash for a removal).
  void revealDestination();

  // Outlets, with the design's names.
  QPointer<QWidget> removeContentArea;
  QPointer<StyledLineLabel> topDescriptionField;
  QPointer<ReviewOpearionsOutlineView> outlineView;
  QPointer<QWidget> outlineViewContainerView;
  QPointer<QPushButton> removeButton;
  QPointer<QWidget> optionsBox;
  QPointer<QPushButton> optionsButton;
  QPointer<QPushButton> closeButton;
  QPointer<QWidget> sizeContainerView;
  QPointer<CustomProgressBar> progressBar;
  QPointer<QWidget> bottomBarContainer;
  QPointer<RemoveListUnderBlurView> underBlurView;
  QPointer<RemoveListBottomBarView> bottomBarView;
  QPointer<QWidget> successInfoTextContainer;
  QPointer<StyledLineLabel> successInfoTextField;
  QPointer<QMenu> contextMenu;

 private:
  std::shared_ptr<RemoveListViewControllerDelegate> delegate() const { return delegate_.lock(); }

  // The design's window layout, built in code.
  void buildViews();
  void connectKeys();
  void renderSummaryLine(const OperationsManagerState::Completed& counts);

  QPointer<QWidget> view_;
  // After a run without failures the action button closes the sheet.
  bool removeButtonClosesSheet_ = false;
  std::weak_ptr<RemoveListViewControllerDelegate> delegate_;
  std::shared_ptr<OperationsListViewRepresentation> modelViewRepresentation_;
  std::optional<OperationsManagerState> state_;
  std::unique_ptr<RemoveAnimationContainer> animationContainer_;
  bool isRemoveActionEnable_ = true;
  std::shared_ptr<SimpleObservableBoolean> isProcessing_;
  std::shared_ptr<ActionTypeContextMenuController> actionTypeMenuController_;
  // The outline's rows and their painter.
  QPointer<OperationsListOutlineModel> outlineModel_;
  QPointer<OperationsListItemDelegate> outlineDelegate_;
};
