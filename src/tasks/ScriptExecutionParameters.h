#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class RootChannel;

// What a start needs to run a task's script: where the script is, whether
// it runs as root, and where its output goes.
struct ScriptExecutionParameters {
  QString scriptPath;
  bool useAdminPrivileges = false;
  QString outputPath = QStringLiteral("/dev/null");
  // The script's text as it was written: root is handed the text itself
  // (down the root shell loop's channel, or as its bash -c argument), never
  // the file, which any process of the user could change.
  QByteArray scriptText;
  // What root is needed for, and the root shell loop's channel (the script's).
  QString adminReason;
  std::shared_ptr<RootChannel> rootChannel;

  // The four strings the hosted handler is called with: the script's path,
  // "adm" or the empty string, the reason shown with the password prompt,
  // and the output path. An administrator run hands the handler the text in
  // place of the path (AppleScriptsManager2::AdminRun).
  QStringList handlerArguments() const;

  // The application's name for texts shown to the user: the bundle's name,
  // else "Vestrel".
  static QString getAppName();
};
