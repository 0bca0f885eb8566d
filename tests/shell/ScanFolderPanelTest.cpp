/*
 * Checks the folder chooser in two ways: by reading the settings of a panel that is never shown,
 * and by running the modal chooser and answering it from a timer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>

#include "TempDir.h"
#include "shell/ScanFolderPanel.h"

namespace {

TEST(ScanFolderPanel, AsksForOneFolderWithTheSelectButtonStartingInTheGivenFolder) {
  TempDir dir;
  ScanFolderPanel panel(nullptr, dir.qpath());
  EXPECT_EQ(panel.windowTitle(), QStringLiteral("Select folder to scan"));
  EXPECT_EQ(panel.labelText(QFileDialog::Accept), QStringLiteral("Select"));
  // Both sides are made canonical, since the temporary folder may be reached through a symbolic
  // link.
  EXPECT_EQ(QDir(panel.directory()).canonicalPath(), QDir(dir.qpath()).canonicalPath());
  EXPECT_EQ(panel.fileMode(), QFileDialog::Directory);
  EXPECT_TRUE(panel.testOption(QFileDialog::ShowDirsOnly));
  // The desktop's own dialog would not wear the application's colours.
  EXPECT_TRUE(panel.testOption(QFileDialog::DontUseNativeDialog));
}

TEST(ScanFolderPanel, AcceptingAnswersTheFolderAndCancellingNothing) {
  TempDir dir;
  dir.makeDir("inside");
  const QString inside = dir.qpath() + QStringLiteral("/inside");
  const auto answerWith = [](bool accept) {
    // Must be queued before chooseFolder, which returns only once the dialog is answered; the
    // timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [accept] {
      // As the dialog's own buttons do (QFileDialog hides accept()).
      QDialog* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(panel, nullptr);
      if (accept)
        panel->accept();
      else
        panel->reject();
    });
  };
  answerWith(true);
  EXPECT_EQ(ScanFolderPanel::chooseFolder(nullptr, inside), QFile::encodeName(inside));
  answerWith(false);
  // Cancelling gives a null array, which isNull tells apart from one that is merely empty.
  EXPECT_TRUE(ScanFolderPanel::chooseFolder(nullptr, inside).isNull());
}

}  // namespace
