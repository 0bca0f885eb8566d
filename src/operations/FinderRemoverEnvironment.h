#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "tasks/ChosenItem.h"

class BashScript;
class BashTasksManager;
struct BashTaskFactory;

// What the removers run their scripts through. Every empty member means the
// application's own: its tasks manager (and so its root shell loop), its
// password prompt, and the Trash script for the current user.
struct FinderRemoverEnvironment {
  std::shared_ptr<BashTasksManager> tasksManager;
  // Brings the administrator password window forward when it is on screen;
  // true when it did.
  std::function<bool()> bringPasswordPromptForward;
  // How often the password window is looked for while a Trash task runs.
  std::chrono::milliseconds passwordPromptCheckInterval{300};
  // The script that moves `items` into the Trash as root.
  std::function<std::shared_ptr<BashScript>(ChosenItems items)> makeTrashScript;

  // What removers are made with unless told otherwise: the application's.
  static FinderRemoverEnvironment standard();
  // Replaces what `standard` answers (tests run the engine through a loop
  // of their own); an empty environment restores the application's.
  static void setStandard(FinderRemoverEnvironment environment);

  // Starts the task the factory describes.
  void run(const BashTaskFactory& factory) const;
  bool passwordPromptBroughtForward() const;
  std::shared_ptr<BashScript> trashScript(ChosenItems items) const;
};
