#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QWidget>

#include "EventLoop.h"
#include "TempDir.h"
#include "shell/ScriptsFolderAccessSheet.h"
#include "tasks/AppleScriptsManager2.h"

namespace {

// The manager's folder-access request shows the panel on the window,
// starting in the folder, choosing folders only, with the manager's texts,
// and answers 1 for the grant button and 0 for a cancel.
TEST(ScriptsFolderAccessSheetTest, ShowsTheFolderOnTheWindowAndAnswersItsResponse) {
  struct Case {
    const char* what;
    bool grant;
    int response;
  };
  const Case cases[] = {{"granted", true, 1}, {"cancelled", false, 0}};
  for (const Case& item : cases) {
    SCOPED_TRACE(item.what);
    TempDir folder;
    QWidget window;
    window.show();
    auto sheet = std::make_shared<ScriptsFolderAccessSheet>([&window]() -> QWidget* { return &window; });
    AppleScriptsManager2 manager(AppleScriptsManager2::Configuration{});
    manager.setScriptsFolderAccessPanel(sheet);
    std::optional<int> response;
    manager.requestScriptsFolderAccess(folder.qpath(), [&response](int value) { response = value; });

    QFileDialog* panel = sheet->currentPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->parentWidget(), &window);
    EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
    EXPECT_EQ(panel->fileMode(), QFileDialog::Directory);
    EXPECT_EQ(QDir(panel->directory()).canonicalPath(), QDir(folder.qpath()).canonicalPath());
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Grant access to selected folder"));
    EXPECT_EQ(panel->labelText(QFileDialog::Accept), QStringLiteral("Grant Access"));
    EXPECT_FALSE(response.has_value()) << "the request returns before the user answers";

    if (item.grant) {
      static_cast<QDialog*>(panel)->accept();
    } else {
      panel->reject();
    }
    ASSERT_TRUE(processEventsUntil([&] { return response.has_value(); }));
    EXPECT_EQ(*response, item.response);
  }
}

// Without a panel there is nobody to grant access: the answer is 0 at once.
TEST(ScriptsFolderAccessSheetTest, WithoutAPanelTheAnswerIsNoAtOnce) {
  AppleScriptsManager2 manager(AppleScriptsManager2::Configuration{});
  std::optional<int> response;
  manager.requestScriptsFolderAccess(QStringLiteral("/tmp"), [&response](int value) { response = value; });
  ASSERT_TRUE(response.has_value());
  EXPECT_EQ(*response, 0);
}

}  // namespace
