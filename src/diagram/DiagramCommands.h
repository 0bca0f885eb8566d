#pragma once

#include <QString>
#include <optional>

class RadialController;

// The main menu's commands that act on the diagram: going back up after
// drilling in (to the parent folder or to the top of the tree) and copying
// the path of the pointed item. Each says whether its menu item is enabled
// now; a command that cannot act does nothing. Main thread only.
class DiagramCommands {
 public:
  enum class Command { showDiskStructure, moveUpToParentFolderDiskStructure, copy };

  explicit DiagramCommands(RadialController& controller) : controller_(controller) {}

  bool validateMenuItem(Command command) const;
  // Runs the command when it is enabled (a shortcut reaches it without a
  // menu that validated it).
  void perform(Command command);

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

 private:
  // The review sheet is closed and the root lies inside a tree.
  bool canGoUp() const;

  RadialController& controller_;
};
