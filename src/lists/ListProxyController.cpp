/*
 * Joins the two lists of the right pane behind one facade: reloads are passed to both, while
 * questions about items and selection go only to the list that activeType_ names. Both lists are
 * held weakly and locked anew in each call, so a list that has gone away is skipped or counts as
 * having nothing. Switching the active list and a selection report from a list end in the same
 * listener call, which carries the facade itself and no details.
 */
#include "lists/ListProxyController.h"

#include "lists/BiggestFilesViewController.h"
#include "lists/ListProxyControllerListener.h"
#include "lists/OutlineBrowser.h"
#include "lists/OutlineListConrtoller.h"

void ListProxyController::setOutline(const std::shared_ptr<OutlineBrowser>& outline) {
  outline_ = outline;
  // Runs only for a non-null browser; passing null just drops the old reference.
  if (outline) outline->setListProxyController(weak_from_this());
}

void ListProxyController::setBiggest(BiggestFilesViewController* biggest) {
  biggest_ = biggest ? biggest->weakSelf() : std::weak_ptr<BiggestFilesViewController>();
  // Unlike weak_from_this above, shared_from_this throws std::bad_weak_ptr when no shared_ptr owns
  // the facade.
  if (biggest) biggest->setListProxyController(shared_from_this());
}

void ListProxyController::reloadWithSaveSelection(bool keep) {
  if (const auto browser = outline()) browser->reload(keep);
  if (const auto list = biggest_.lock()) list->reloadTableWithSaveSelection(keep);
}

void ListProxyController::updateContent() {
  if (const auto browser = outline()) browser->reloadAllColumns();
  if (const auto list = biggest_.lock()) list->reloadTableWithSaveSelection(true);
}

void ListProxyController::updateActiveControllerType(int type) {
  // The cast checks nothing: every value other than 1 is treated as the outline by the queries
  // below.
  activeType_ = static_cast<ActiveControllerType>(type);
  tellListener();
}

// No value means there was no list or focused column to ask, which differs from an empty vector.
std::optional<std::vector<FileSystemItem*>> ListProxyController::getSelectedItems() const {
  if (activeType_ == ActiveControllerType::biggest) {
    const auto list = biggest_.lock();
    if (!list) return std::nullopt;
    return list->getSelectedItemsToCollection();
  }
  const auto browser = outline();
  OutlineListConrtoller* column = browser ? browser->activeColumn() : nullptr;
  if (!column) return std::nullopt;
  return column->selectedSystemItems(true);
}

void ListProxyController::tableViewSelectionDidChange() { tellListener(); }

bool ListProxyController::hasItems() const {
  if (activeType_ == ActiveControllerType::biggest) {
    const auto list = biggest_.lock();
    return list && list->hasItems();
  }
  const auto browser = outline();
  return browser && browser->rootVC() && browser->rootVC()->hasRows();
}

bool ListProxyController::hasSelectedItems() const {
  if (activeType_ == ActiveControllerType::biggest) {
    const auto list = biggest_.lock();
    return list && list->hasSelectedItems();
  }
  const auto browser = outline();
  if (!browser) return false;
  // Two open columns count as a selection, whatever the second one holds.
  if (browser->numberOfColumns() >= 2) return true;
  // With a single column open, the answer is the root column's own selection.
  return browser->rootVC() && browser->rootVC()->hasSelection();
}

void ListProxyController::tellListener() {
  if (const auto listening = listener()) listening->listProxyControllerDidChange(*this);
}
