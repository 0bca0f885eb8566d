#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// Asks the user for the administrator password before a script runs as
// root. The password stays in the one byte buffer handed over: whoever ends
// its use overwrites it (SudoRun::wipe); it never goes into a
// QString kept anywhere, a log or a setting.
//
// One request may take several tries: the prompt answers each try through
// the request's `answer`; the asker then either refuses the try
// (passwordRefused: the window stays, saying so, and answers again) or ends
// the request (endRequest: the window goes). A cancel answers null and ends
// the request by itself.
class AdminPasswordPrompt {
 public:
  // The password of one try, or null when the user cancelled.
  using Answer = std::function<void(std::shared_ptr<std::vector<char>> password)>;

  // The texts of one request: `prompt` says who wants to make changes
  // ("Trevant wants to make changes."), `reason` what for (the items
  // concerned), and may be empty.
  struct Request {
    QString prompt;
    QString reason;
  };

  // What the window says after a refused try.
  static QString refusedText() { return QStringLiteral("Sorry, try again."); }

  virtual ~AdminPasswordPrompt() = default;
  // Called on the main thread; each try is answered once, on the main thread.
  virtual void requestAdminPassword(const Request& request, Answer answer) = 0;
  // The last try's password was wrong: the window stays open with
  // refusedText(), and the next try is answered through the same `answer`.
  // Main thread.
  virtual void passwordRefused() = 0;
  // The request is over (the password was taken, or the tries are used up):
  // the window goes. Main thread; nothing happens without a request.
  virtual void endRequest() = 0;
  // Raises and activates the prompt's window when it is on screen, so that
  // other windows do not hide it; answers whether it did. Main thread.
  virtual bool bringForwardIfVisible() { return false; }
};
