#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class RootChannel;

// A shell script described as an object: it builds its whole text on
// demand. The text is bytes: paths go in as the file system gives them and
// come out unchanged; only our own texts are UTF-8.
class BashScript {
 public:
  virtual ~BashScript() = default;

  // The script must run as root.
  virtual bool requireAdminPrivileges() const = 0;
  // The text may be built off the main thread.
  virtual bool allowBackgroundBuild() const = 0;
  virtual QByteArray buildScript() const = 0;
  // What root is needed for, shown with the password prompt ("Moving 3 items
  // to the Trash needs administrator rights."); empty when there is nothing
  // to add.
  virtual QString adminReason() const { return {}; }
  // The channel the script talks to the application through, when it is the
  // root shell loop.
  virtual std::shared_ptr<RootChannel> rootChannel() const { return nullptr; }
};
