#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "diagram/DiagramObject.h"
#include "operations/CollectionAction.h"

class FileSystemItem;
class QAction;
class QKeyEvent;
class RadialController;

// The menu commands that act on the diagram, and the rules they share:
// which objects may go into the Selected list (rule C, canObjectBeCollected)
// and which may be removed, moved or copied (rule R,
// canPerformCollectionAction). Each command says whether its menu item is
// enabled now (some also set the item's title or check mark); a command that
// cannot act does nothing and reports nothing: the Selected list shows its
// own alerts. Main thread only.
class DiagramCommands {
 public:
  enum class Command {
    showDiskStructure,
    moveUpToParentFolderDiskStructure,
    copy,
    selectDeselectCurrentPointedSector,
    moveToCollection,
    removeSelectedFile,
    removeSelectedBiggestFile,
    moveToFolderAction,
    copyToFolderAction,
    revealInFinder,
    getInformation,
    openQuickLook,
    addToFavorite,
    changeNeedShowNewsAutomatically,
    openHelpAction,
    switch2BiggestTable,
    switch2InfoPanel,
  };
  using Items = std::vector<FileSystemItem*>;
  // Whether a window is on screen now.
  using Visibility = std::function<bool()>;

  explicit DiagramCommands(RadialController& controller) : controller_(controller) {}

  bool validateMenuItem(Command command) const;
  // The same, and sets the item's title ("Select" or "Deselect") or check
  // mark where the command has one.
  bool validateMenuItem(Command command, QAction& item) const;
  // Runs the command when it is enabled (a shortcut reaches it without a
  // menu that validated it); `sender` gets a changed check mark.
  void perform(Command command, QAction* sender = nullptr);

  // The preferences window; never on screen unless given.
  void setPreferencesVisibility(Visibility visible) { preferencesVisible_ = std::move(visible); }

  // --- Commands ---
  // Drills out to the top of the tree the root belongs to.
  void showDiskStructure();
  // Drills out to the root's parent folder.
  void moveUpToParentFolderDiskStructure();
  // Writes copyText() to the application's clipboard; nothing without a
  // text.
  void copy();
  // The text Copy writes for the pointed item, else the first selected
  // one, else the root (which also stands in for the space markers).
  std::optional<QString> copyText() const;
  // Puts the pointed item into the Selected list, or takes it out when it
  // is listed.
  void selectDeselectCurrentPointedSector();
  // Takes the list's selection out of the Selected list when all of it is
  // listed (or inside listed folders), else puts it all in.
  void moveToCollection();
  // Trashes the pointed item at once.
  void removeSelectedFile();
  // Trashes, moves or copies the pointed and the selected items at once.
  void removeSelectedBiggestFile();
  void moveToFolderAction();
  void copyToFolderAction();
  // The file manager's reveal and properties for the pointed object (the
  // root's when nothing is pointed).
  void revealInFinder();
  void getInformation();
  // Previews the pointed item, the root for the occupied- or free-space
  // sector and when nothing is pointed or selected.
  void openQuickLook();
  void addToFavorite();
  void changeNeedShowNewsAutomatically(QAction* sender);
  // Opens the configured help page; nothing when none is configured.
  void openHelpAction();
  // Return or keypad Enter runs moveToCollection() when the list's
  // selection holds a collectable item, and is then used up.
  bool appMainWindowWithHandle(const QKeyEvent& event);

  // --- Queries ---
  bool canObjectBeCollected(const DiagramObject& object) const;
  bool canObjectBeCollected(FileSystemItem* item) const { return canObjectBeCollected(DiagramObject::forItem(item)); }
  bool canSelectedBeCollected() const;
  bool canPerformCollectionAction(CollectionAction action, const DiagramObject& object) const;
  bool isItemRemovable(const DiagramObject& object) const;
  // The pointed item, else any selected one, passes rule R for the action.
  bool areSelectedFilesCanPerformAction(CollectionAction action) const;
  bool areSelectedFilesRemovable() const;
  // The pointed item when it passes rule R for the action, then every
  // selected item that does and is not the pointed one, in sector order;
  // nothing when neither passes.
  Items getSelectedItemsForAction(CollectionAction action) const;
  Items getSelectedRemovableItems() const { return getSelectedItemsForAction(CollectionAction::remove); }
  // The items selected in the list on screen that pass rule C, in list
  // order; none while the tree on screen is still being scanned.
  Items itemsToChangeSelection() const;
  // Every item is listed or inside a listed folder (true for none).
  static bool isAllItemsSelectedInArray(const Items& items);
  // The path of the folder Add to Favorites would add, if any.
  std::optional<QByteArray> getFolderPathForAddToFavorite() const;
  // The object's index among the root's children; -1 when not one of them.
  int getItemIndex(const DiagramObject& object) const;

 private:
  // The review sheet and the preferences are closed and the root lies
  // inside a tree.
  bool canGoUp() const;
  bool isPreferencesVisible() const { return preferencesVisible_ && preferencesVisible_(); }
  bool isSelectDeselectEnabled() const;
  // "Deselect" for a pointed item that is listed or inside a listed folder.
  bool pointedReadsDeselect() const;
  bool isSegmentChecked(Command command) const;
  void runCommand(Command command, QAction* sender);
  // The pointed object, else the root's.
  DiagramObject pointedOrRoot() const;
  bool isFavoriteCandidate(const DiagramObject& object) const;

  RadialController& controller_;
  Visibility preferencesVisible_;
};
