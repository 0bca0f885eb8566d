/*
 * Connects the tree view of the sheet to the run's items and carries out the commands on a row.
 * Rows flow from modelViewRepresentation_ through outlineModel_ into the view. Whether a section
 * is open is recorded in its OperationsGroup: the view's signals write it there, and reloadOutline
 * carries it back to the view. A command turns the clicked or current row into a location and
 * hands that to FinderReveal or, for Quick Look, to the delegate. setUpOutline has to run first;
 * until then the other functions find no outline or model and do nothing.
 */
#include "selected/RemoveListViewController.h"

// The review list's outline: its rows, sections and item commands.

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPointer>

#include "desktop/DesktopOpener.h"
#include "diagram/FileContextMenuContrtollerLocalizable.h"
#include "foundation/SimpleObservableBoolean.h"
#include "operations/OperationItem.h"
#include "selected/OperationsGroup.h"
#include "selected/OperationsListItemDelegate.h"
#include "selected/OperationsListOutlineModel.h"
#include "selected/OperationsListViewRepresentation.h"
#include "selected/RemoveListViewControllerDelegate.h"
#include "uikit/BusyCursor.h"
#include "uikit/FinderReveal.h"

namespace {
// The longest section whose opening and closing are animated.
constexpr size_t kAnimatedSectionLimit = 300;

// fromLocalFile takes the name as a plain path, so a character such as # or % in it stays part of
// the name and is not read as URL syntax.
QUrl fileUrlOfPath(const QByteArray& path) { return QUrl::fromLocalFile(QFile::decodeName(path)); }

// Where the item on the selected or clicked row is now, as raw bytes.
std::optional<QByteArray> outlineRowLocation(const ReviewOpearionsOutlineView* outline,
                                             const OperationsListOutlineModel* model,
                                             RemoveListOutlineViewSelectionType selection) {
  if (!outline || !model) return std::nullopt;
  // The index may be invalid, for instance when no row is current; it goes to rowAt as it is.
  const QModelIndex index =
      selection == RemoveListOutlineViewSelectionType::clicked ? outline->clickedIndex() : outline->currentIndex();
  // A section's row carries no item, so it yields no location, just like an item whose currentURL
  // is empty.
  const auto item = model->rowAt(index).item;
  return item ? item->currentURL() : std::nullopt;
}
}  // namespace

void RemoveListViewController::setUpOutline() {
  if (!outlineView) outlineView = new ReviewOpearionsOutlineView(view_);
  // The model doubles as the mark that set-up is done. Going on a second time would connect the
  // signals twice.
  if (outlineModel_) return;
  outlineModel_ = new OperationsListOutlineModel(outlineView);
  outlineModel_->setRepresentation(modelViewRepresentation_);
  outlineDelegate_ = new OperationsListItemDelegate(*outlineModel_, outlineView);
  outlineDelegate_->setIsProcessing(isProcessing_);
  // weak_from_this is empty unless a shared_ptr already owns the controller, so this must not run
  // from the constructor; the arrows would then have no listener.
  outlineDelegate_->setGroupCellListener(weak_from_this());
  // The handler holds a QPointer, which turns null when the outline is destroyed, so a late call
  // does nothing.
  QPointer<ReviewOpearionsOutlineView> outline = outlineView;
  outlineDelegate_->setNeedsDisplayHandler([outline] {
    if (outline) outline->viewport()->update();
  });
  outlineView->setModel(outlineModel_);
  outlineView->setItemDelegate(outlineDelegate_);

  // The outline tells its sections whether they are open.
  auto markExpanded = [this](const QModelIndex& index, bool expanded) {
    if (!outlineModel_) return;
    if (const auto group = outlineModel_->rowAt(index).group) group->setExpanded(expanded);
  };
  QObject::connect(outlineView, &QTreeView::expanded, outlineView,
                   [markExpanded](const QModelIndex& index) { markExpanded(index, true); });
  QObject::connect(outlineView, &QTreeView::collapsed, outlineView,
                   [markExpanded](const QModelIndex& index) { markExpanded(index, false); });

  if (!contextMenu) {
    contextMenu = new QMenu(outlineView);
    using Texts = FileContextMenuContrtollerLocalizable;
    QAction* show = contextMenu->addAction(Texts::showInFinderMenuItemTitle());
    QAction* info = contextMenu->addAction(Texts::getInformationMenuItemTitle());
    QAction* look = contextMenu->addAction(Texts::quickLookMenuItemTitle());
    QObject::connect(show, &QAction::triggered, outlineView, [this] { showInFinderMenuAction(); });
    QObject::connect(info, &QAction::triggered, outlineView, [this] { getInformationContextMenuItemAction(); });
    QObject::connect(look, &QAction::triggered, outlineView, [this] { quickLookContextMenuItemAction(); });
    // The commands are enabled anew each time the menu is about to open, because the answer
    // depends on the row clicked just before.
    QObject::connect(contextMenu, &QMenu::aboutToShow, outlineView, [this] {
      for (QAction* action : contextMenu->actions()) action->setEnabled(validateMenuItem(action));
    });
  }
  outlineView->setContextMenu(contextMenu);
}

void RemoveListViewController::reloadOutline() {
  if (!outlineView || !outlineModel_) return;
  // The same representation may hold changed items, so it is reloaded; only a different object is
  // set anew.
  if (outlineModel_->representation() != modelViewRepresentation_) {
    outlineModel_->setRepresentation(modelViewRepresentation_);
  } else {
    outlineModel_->reload();
  }
  outlineView->viewport()->update();
  if (!modelViewRepresentation_) return;
  const auto& rows = modelViewRepresentation_->displayItems();
  for (size_t at = 0; at < rows.size(); ++at) {
    const auto& group = rows[at].group;
    if (!group) continue;
    // The position in displayItems is used as the top-level row number, so the model must keep its
    // top rows in that same order.
    const QModelIndex index = outlineModel_->index(static_cast<int>(at), 0);
    const bool open = group->isExpanded();
    if (outlineView->isExpanded(index) == open) continue;
    // Either call makes the view emit its signal, which writes the same state back into the group.
    open ? outlineView->expand(index) : outlineView->collapse(index);
  }
}

// Only repaints, so that the arrow shows the new state; the rows themselves are opened and closed
// by the view.
void RemoveListViewController::operationsGroupDidChangeExpandState() {
  if (outlineView) outlineView->viewport()->update();
}

void RemoveListViewController::operationsGroupCellDidPressExpand(OperationsGroup& group) { toggleGroup(group); }

// The group's flag decides the direction, and the flag is not set here: expand and collapse emit
// the signals connected in setUpOutline, and those update the group. A group that is no longer
// among the rows has no valid index and is left alone.
void RemoveListViewController::toggleGroup(OperationsGroup& group) {
  if (!outlineView || !outlineModel_) return;
  const QModelIndex index = outlineModel_->indexOfGroup(&group);
  if (!index.isValid()) return;
  // The arrow's change is animated, the outline's own are not. The outline
  // animates by painting the whole section ahead, which costs a long
  // section a quarter of a second: those open and close at once.
  const bool wasAnimated = outlineView->isAnimated();
  // A section of 300 items is still animated, one of 301 opens at once.
  outlineView->setAnimated(group.items().size() <= kAnimatedSectionLimit);
  group.isExpanded() ? outlineView->collapse(index) : outlineView->expand(index);
  // Put back so that later changes, such as those in reloadOutline, run with the setting found
  // here.
  outlineView->setAnimated(wasAnimated);
}

std::optional<QUrl> RemoveListViewController::itemURL(const OperationItem& item) const {
  const std::optional<QByteArray> location = item.currentURL();
  if (!location) return std::nullopt;
  return fileUrlOfPath(*location);
}

std::optional<QUrl> RemoveListViewController::itemURL(RemoveListOutlineViewSelectionType selection) const {
  const auto location = outlineRowLocation(outlineView, outlineModel_, selection);
  if (!location) return std::nullopt;
  return fileUrlOfPath(*location);
}

bool RemoveListViewController::validateMenuItem(const QAction* menuItem) const {
  // The cast is needed only because the list holds non-const pointers; the action is not changed.
  // The three commands share one condition: the clicked row must have a location.
  if (!contextMenu || !menuItem || !contextMenu->actions().contains(const_cast<QAction*>(menuItem))) return false;
  return itemURL(RemoveListOutlineViewSelectionType::clicked).has_value();
}

void RemoveListViewController::showInFinderMenuAction() {
  performContextAction(RemoveListContextMenuType::showInFinder, RemoveListOutlineViewSelectionType::clicked);
}

void RemoveListViewController::getInformationContextMenuItemAction() {
  performContextAction(RemoveListContextMenuType::getInfo, RemoveListOutlineViewSelectionType::clicked);
}

void RemoveListViewController::quickLookContextMenuItemAction() {
  performContextAction(RemoveListContextMenuType::quickLook, RemoveListOutlineViewSelectionType::clicked);
}

// Asks about the current row, whereas validateMenuItem asks about the clicked one. The type is
// ignored, as all commands need just a location.
bool RemoveListViewController::canPerformContextAction(RemoveListContextMenuType) const {
  return itemURL(RemoveListOutlineViewSelectionType::selected).has_value();
}

void RemoveListViewController::performContextAction(RemoveListContextMenuType type,
                                                    RemoveListOutlineViewSelectionType selection) {
  switch (type) {
    case RemoveListContextMenuType::getInfo:
      showInfo(selection);
      break;
    case RemoveListContextMenuType::quickLook:
      quickLook(selection);
      break;
    case RemoveListContextMenuType::showInFinder:
      showInFinder(selection);
      break;
  }
}

void RemoveListViewController::showInFinder(RemoveListOutlineViewSelectionType selection) {
  if (const auto url = itemURL(selection)) FinderReveal::revealInFinderUrl(*url, view_ ? view_->window() : nullptr);
}

void RemoveListViewController::showInfo(RemoveListOutlineViewSelectionType selection) {
  // The file manager's properties window; nothing goes through a clipboard.
  if (const auto url = itemURL(selection)) {
    FinderReveal::showInfoForPaths({url->toLocalFile()}, view_ ? view_->window() : nullptr);
  }
}

void RemoveListViewController::quickLook(RemoveListOutlineViewSelectionType selection) {
  // Passes on the raw bytes instead of a URL, since a file name that does not decode cleanly would
  // not survive the conversion.
  const auto location = outlineRowLocation(outlineView, outlineModel_, selection);
  if (!location) return;
  if (auto target = delegate()) target->removeListViewControllerWantsQuickLookFor(*this, *location);
}

void RemoveListViewController::revealDestination() {
  if (!modelViewRepresentation_) return;
  const std::optional<QByteArray> folder = modelViewRepresentation_->destinationFolder();
  if (!folder) return;
  QWidget* window = view_ ? view_->window() : nullptr;
  // A move or copy shows its folder directly; only a removal tries the desktop's Trash first.
  if (modelViewRepresentation_->action() != CollectionAction::remove) {
    FinderReveal::revealInFinderUrl(fileUrlOfPath(*folder), window);
    return;
  }
  // The desktop shows its Trash at trash:///; without a handler for it, the
  // folder that received the items is shown instead, and when nothing shows
  // that either, the sheet's window says so.
  // The cursor says that the application waits from the press on, across
  // the fallback too.
  const QUrl received = fileUrlOfPath(*folder);
  // The callback owns copies of what it needs and does not capture the controller, so it can still
  // run after the sheet is gone. The window is held by a QPointer for the same reason and becomes
  // null once destroyed.
  DesktopOpener::open(QUrl(QStringLiteral("trash:///")),
                      [received, window = QPointer<QWidget>(window), busy = BusyCursor::show()](bool opened) {
                        if (!opened) FinderReveal::revealInFinderUrl(received, window);
                        busy->end();
                      });
}
