#include <gtest/gtest.h>

#include <QFile>
#include <map>
#include <sstream>
#include <string>

#include "ReviewSheetOnDiskBench.h"
#include "SelectedCommandsTestBench.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "desktop/UserDatabase.h"
#include "foundation/PathsGenerator.h"
#include "operations/CollectionAction.h"
#include "settings/UserDefaults.h"
#include "trash/FreedesktopTrash.h"

namespace {

// In a new run of this program, so that every part reads the environment
// afresh: where the scan (which marks the home Trash it meets), the
// Selected commands (which hand it to a removal), the performers and the
// root retry (which move items into it) find the home Trash, and where the
// settings file lives, one "name value" line each.
std::string homeTrashAnswers() {
  // No variable names the data or configuration folder: each part must
  // fall back on the home, which HOME names.
  ::unsetenv("XDG_DATA_HOME");
  ::unsetenv("XDG_CONFIG_HOME");
  SelectedCommandsBench bench;
  bench.commands->setTrashFolder(std::nullopt);
  const std::optional<QByteArray> removal = bench.commands->askDestinationFolderForAction(CollectionAction::remove);
  std::ostringstream answers;
  answers << "account " << UserDatabase::recordedHomeFolderPath().value_or(QString()).toStdString() << '\n'
          << "scan " << PathsGenerator::GetInstance().buildTrashDirectory().toStdString() << '\n'
          << "selected " << removal.value_or("none").toStdString() << '\n'
          << "performers " << FreedesktopTrash().homeTrash().toStdString() << '\n'
          << "settings " << JsonFileUserDefaults::defaultFilePath().toStdString() << '\n';
  return answers.str();
}

std::map<std::string, std::string> answersByName(const std::string& text) {
  std::map<std::string, std::string> answers;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t space = line.find(' ');
    if (space != std::string::npos) answers[line.substr(0, space)] = line.substr(space + 1);
  }
  return answers;
}

// With HOME naming another folder than the account's (a clean profile
// tried with `HOME=/tmp/x`), the scan, the Selected commands and the
// performers agree on one home Trash, the session's, and the settings file
// follows the same home, as Qt's own files in the process do.
TEST(HomeTrashAgreement, EveryPartFindsTheSessionsHomeTrash) {
  TempDir sessionHome;
  const ScopedEnvironmentVariable home("HOME", QFile::encodeName(sessionHome.qpath()));
  const std::string text = runUnprivilegedInNewProcess(&homeTrashAnswers);
  std::map<std::string, std::string> answers = answersByName(text);
  ASSERT_NE(answers["account"], sessionHome.path()) << text;
  const std::string trash = sessionHome.path() + "/.local/share/Trash";
  for (const char* part : {"scan", "selected", "performers"}) EXPECT_EQ(answers[part], trash) << part << "\n"
                                                                                              << text;
  EXPECT_EQ(answers["settings"].rfind(sessionHome.path() + "/.config/", 0), 0u) << text;
}

}  // namespace
