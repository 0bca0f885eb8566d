#pragma once

#include <QString>

// The files of the root shell loop's conversation folder.
struct BashSudoLauncherPathSettings {
  QString conversationURL;
  // The wrapper of the task to run.
  QString scriptURL;
  // The task's output while it runs.
  QString tempOutputURL;
  // The task's output once it is done.
  QString completionURL;
  // The loop ends when this file exists.
  QString terminationURL;

  static BashSudoLauncherPathSettings forFolder(const QString& folder) {
    return {folder, folder + QStringLiteral("/script.sh"), folder + QStringLiteral("/completion_tmp"),
            folder + QStringLiteral("/completion.msgtoc"), folder + QStringLiteral("/ptermflag.msgtoas")};
  }
};
