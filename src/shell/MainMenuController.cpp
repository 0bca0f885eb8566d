/*
 * Prepares the main menu and passes its file commands on to delegates. Setup titles the items,
 * runs the localiser, registers the volumes controller and connects three items to their commands.
 * A triggered item then goes through performForSomeDelegateAction, which asks the registered
 * delegates first and the collection only if none acted. Validation puts the same question to the
 * same objects in the same order. Delegates are held weakly, so registering one does not keep it
 * alive.
 */
#include "shell/MainMenuController.h"

#include "foundation/MacOSVersion.h"
#include "foundation/RateDialog.h"
#include "shell/ApplicationName.h"
#include "shell/MainMenuControllerLocalizable.h"
#include "shell/MainMenuLocalizer.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidgetAction>
#include <algorithm>

MainMenuController::MainMenuController(QObject* parent) : QObject(parent) {}

MainMenuController::~MainMenuController() = default;

QString MainMenuController::preferencesTitle(const MacOSVersion& version) {
  return version.isMacOSHasVersion(QStringLiteral("13.0"), false, true) ? MainMenuControllerLocalizable::settings()
                                                                        : MainMenuControllerLocalizable::preferences();
}

void MainMenuController::awakeFromNib() {
  titleItems();
  setUpNewsItems();
  // Without an application name the localiser gets an empty string.
  MainMenuLocalizer localizer(applicationName().value_or(QString()));
  localizer.localizeWithMenu(mainMenu_, [](QAction*) {});
  // The pointer is read at this moment: a volumes controller set later is not registered, and an
  // unset one is skipped. A second call would register it twice, and it would then perform each
  // command twice.
  addDelegateToArray(volumesController_.lock());
  setItem(items_.fileShowInFinderMenuItem, MainMenuAction::showInFinder);
  setItem(items_.fileGetInfoMenuItem, MainMenuAction::getInfo);
  setItem(items_.fileQuickLookMenuItem, MainMenuAction::quickLook);
}

void MainMenuController::titleItems() {
  // Outlets may be unset or their actions already destroyed; those are passed over.
  const auto title = [](QAction* item, const QString& text) {
    if (item) item->setText(text);
  };
  // The Selected item's text is also its submenu's title.
  title(items_.selectedMenuItem, MainMenuControllerLocalizable::selected());
  title(items_.scanMenuItem, MainMenuControllerLocalizable::scan());
  title(items_.scanCustomFolderMenuItem, MainMenuControllerLocalizable::scanCustomFolder());
  title(items_.addFolderFavoritesMenuItem, MainMenuControllerLocalizable::addFolderToFavorites());
  title(items_.removeFromFavoritesMenuItem, MainMenuControllerLocalizable::removeFolderFromFavorites());
  title(items_.foldersOutlineMenuItem, MainMenuControllerLocalizable::foldersOutline());
  title(items_.biggestFilesMenuItem, MainMenuControllerLocalizable::biggestFiles());
  title(items_.goToParentFolderMenuItem, MainMenuControllerLocalizable::goToParentFolder());
  title(items_.goToRootFolderMenuItem, MainMenuControllerLocalizable::goToRootFolder());
  title(items_.removeMenuItem, MainMenuControllerLocalizable::remove());
  title(items_.moveToFolderMenuItem, MainMenuControllerLocalizable::moveToFolder());
  title(items_.toFolderCopyMenuItem, MainMenuControllerLocalizable::copyToFolder());
  title(items_.deselectAllMenuItem, MainMenuControllerLocalizable::deselectAll());
  title(items_.showPreferencesMenuItem, preferencesTitle(MacOSVersion::GetInstance()));
}

void MainMenuController::setUpNewsItems() {
  // The alternate takes no room: a view one pixel wide and none high.
  if (auto* alternate = qobject_cast<QWidgetAction*>(items_.showNewsAutomaticallyAlternateMenuItem.data())) {
    // Created without a parent because setDefaultWidget hands its ownership to the action.
    auto* emptyView = new QWidget;
    emptyView->setFixedSize(1, 0);
    alternate->setDefaultWidget(emptyView);
  }
  if (QAction* news = items_.showNewsAutomaticallyMenuItem) {
    const QKeySequence shortcut = news->shortcut();
    // An empty sequence has no first key to read below.
    if (!shortcut.isEmpty()) {
      // Keeps the first key and replaces its modifiers: Ctrl+N becomes Ctrl+Alt+N, and so does
      // Ctrl+Shift+N.
      news->setShortcut(QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::AltModifier, shortcut[0].key())));
    }
    news->setCheckable(true);
    news->setChecked(RateDialog::isNeedShowNewsAutomatically());
  }
}

// Duplicates are not filtered out, so a delegate added twice is asked and run twice.
void MainMenuController::addDelegateToArray(const std::shared_ptr<MainMenuDelegate>& delegate) {
  if (!delegate) return;
  if (!delegates_) delegates_.emplace();
  delegates_->push_back(delegate);
}

// Returns strong pointers in a list of its own, so the delegates stay alive while a caller loops
// over them, and one that registers another meanwhile does not disturb the loop. Expired entries
// are skipped but stay in the stored list.
std::vector<std::shared_ptr<MainMenuDelegate>> MainMenuController::delegates() const {
  std::vector<std::shared_ptr<MainMenuDelegate>> alive;
  if (!delegates_) return alive;
  for (const auto& delegate : *delegates_) {
    if (auto strong = delegate.lock()) alive.push_back(std::move(strong));
  }
  return alive;
}

bool MainMenuController::isTargetOf(const QAction* item) const {
  // The null test comes first because entries of destroyed actions read as null and would match a
  // null item.
  return item && std::any_of(targets_.begin(), targets_.end(),
                             [item](const auto& target) { return target.first == item; });
}

bool MainMenuController::validateMenuItem(QAction* item) {
  // A null item would otherwise equal an outlet that is not set.
  if (!item) return false;
  if (item == items_.fileShowInFinderMenuItem) {
    return isSomeDelegateCanPerformMainMenuAction(MainMenuAction::showInFinder, item);
  }
  if (item == items_.fileGetInfoMenuItem) return isSomeDelegateCanPerformMainMenuAction(MainMenuAction::getInfo, item);
  if (item == items_.fileQuickLookMenuItem) {
    return isSomeDelegateCanPerformMainMenuAction(MainMenuAction::quickLook, item);
  }
  return false;
}

bool MainMenuController::isSomeDelegateCanPerformMainMenuAction(MainMenuAction action, QAction* item) {
  for (const auto& delegate : delegates()) {
    if (delegate->canPerformMainMenuAction(action, item)) return true;
  }
  const std::shared_ptr<MainMenuDelegate> fallback = collection_.lock();
  return fallback && fallback->canPerformMainMenuAction(action, item);
}

void MainMenuController::performForSomeDelegateAction(MainMenuAction action, QObject* sender) {
  // A sender that is null or no action gives a null item, which the delegates then receive.
  auto* item = qobject_cast<QAction*>(sender);
  bool performed = false;
  for (const auto& delegate : delegates()) {
    // Asked just before each delegate's turn, so what an earlier delegate did can change the
    // answer of a later one.
    if (!delegate->canPerformMainMenuAction(action, item)) continue;
    delegate->performMainMenuAction(action);
    performed = true;
  }
  if (performed) return;
  const std::shared_ptr<MainMenuDelegate> fallback = collection_.lock();
  if (fallback && fallback->canPerformMainMenuAction(action, item)) fallback->performMainMenuAction(action);
}

// This and the next two are direct entry points with a fixed command; the connection made in
// setItem calls performForSomeDelegateAction without them.
void MainMenuController::fileShowInFinderMenuItemAction(QObject* sender) {
  performForSomeDelegateAction(MainMenuAction::showInFinder, sender);
}

void MainMenuController::fileGetInfoMenuItemAction(QObject* sender) {
  performForSomeDelegateAction(MainMenuAction::getInfo, sender);
}

void MainMenuController::fileQuickLookMenuItemAction(QObject* sender) {
  performForSomeDelegateAction(MainMenuAction::quickLook, sender);
}

void MainMenuController::setItem(QAction* item, MainMenuAction action) {
  if (!item) return;
  // Drops the item's earlier entry, so that it has one command at a time, and clears out entries
  // whose action is gone.
  std::erase_if(targets_, [item](const auto& target) { return !target.first || target.first == item; });
  targets_.emplace_back(item, action);
  // Removes the connection of an earlier call; otherwise one click would run both the old and the
  // new command.
  item->disconnect(this);
  // With this object as context, the connection ends when the controller is destroyed. The
  // captured item is the signal's own sender, so it exists whenever the lambda starts.
  connect(item, &QAction::triggered, this, [this, item, action] { performForSomeDelegateAction(action, item); });
}
