#pragma once

class FolderSystemItem;
class OutlineListConrtoller;

// What a folder column asks of the main window.
class OutlineListConrtollerDelegate {
 public:
  virtual ~OutlineListConrtollerDelegate() = default;
  // The user opened a folder that could not be read during the scan. True
  // when the window showed its alert about unscanned folders and the
  // column must not drill into it.
  virtual bool outlineListConrtollerWantsToShowGrantAccessDialogueFor(OutlineListConrtoller& column,
                                                                      FolderSystemItem* folder) = 0;
  // The keyboard focus leaves the browser for the sidebar.
  virtual void moveFocusToMenu() = 0;
};
