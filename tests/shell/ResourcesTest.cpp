/*
 * Holds the resources compiled into the program against the names and texts the code uses. Images
 * are looked up through ResourceImages and string tables through StringsBundle, and a missing one
 * shows up here as a null image or an absent table. Further tests load the main menu without a
 * bus, compare the pictures of the image buttons per state, and search the texts for words of
 * another platform. The tests share no fixture, so each can run alone.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include "appstyle/CancelButton.h"
#include "appstyle/LogoButton.h"
#include "appstyle/PMProgressIndicatorController.h"
#include "appstyle/PopupWindowBackgroundStyleImage.h"
#include "appstyle/RemoveAndReviewButton.h"
#include "appstyle/ViewMoreButton.h"
#include "desktop/DistributedNotificationCenter.h"
#include "diagram/FileContextMenuContrtollerLocalizable.h"
#include "lists/PreviewLocalizable.h"
#include "runtime/StringsBundle.h"
#include "selected/RemoveListViewControllerLocalizable.h"
#include "shell/CSTreeControllerLocalizable.h"
#include "shell/MainMenuControllerLocalizable.h"
#include "shell/MainMenuLocalizer.h"
#include "shell/MainNib.h"
#include "shell/MainWindowContentView.h"
#include "shell/StartScanningInLaunchedAppManager.h"
#include "uikit/ResourceImages.h"

namespace {

TEST(CompiledResources, EveryImageTheShellAndItsControlsNameIsThere) {
  // Seven single names, then 2 x 3 and 2 x 4 built from a base and a suffix, make 21 images. The
  // empty suffix stands for the normal state; viewMore_btn and logo are not asked for a disabled
  // picture.
  QStringList names = {QStringLiteral("AppIcon"), QString::fromLatin1(MainWindowContentView::kBackgroundImage),
                       PopupWindowBackgroundStyleImage::backgroundImageName(PopupWindowBackgroundStyle::style_1),
                       PopupWindowBackgroundStyleImage::backgroundImageName(PopupWindowBackgroundStyle::style_2),
                       QStringLiteral("blueProgress"), QStringLiteral("greyProgress"), QStringLiteral("barberProgress")};
  for (const char* base : {"viewMore_btn", "logo"}) {
    for (const char* suffix : {"", "_hover", "_click"}) names << QString::fromLatin1(base) + QLatin1String(suffix);
  }
  for (const char* base : {"main_action_btn", "cancelBtn"}) {
    for (const char* suffix : {"", "_hover", "_click", "_disable"}) {
      names << QString::fromLatin1(base) + QLatin1String(suffix);
    }
  }
  for (const QString& name : names) EXPECT_FALSE(ResourceImages::imageNamed(name).isNull()) << name.toStdString();

  const PMProgressIndicatorController::Images bands = PMProgressIndicatorController::namedImages();
  EXPECT_EQ(bands.blueBar.width(), 128);
  EXPECT_FALSE(bands.greyBar.isNull());
  // The strip must be at least 160 wide, so that a 128 wide stretch of it can shift by 32 and
  // still be filled.
  EXPECT_GE(bands.barberBar.width(), 128 + 32) << "the stripes need room to move";
}

TEST(CompiledResources, TheMenuControllersTableHoldsEveryTextInEnglish) {
  const std::optional<QHash<QString, QString>> table =
      StringsBundle::main().table(QString::fromLatin1(MainMenuControllerLocalizable::kTable), QStringLiteral("en"));
  // Fatal on purpose: the loop below dereferences the optional.
  ASSERT_TRUE(table.has_value());
  // The texts in the code and the compiled table must agree word for word. QHash::value gives an
  // empty string for an unknown key, so a key missing from the table fails here just like a
  // differing text.
  for (const auto& [key, english] : MainMenuControllerLocalizable::englishTexts()) {
    EXPECT_EQ(table->value(key), english) << key.toStdString();
  }
  EXPECT_EQ(MainMenuControllerLocalizable::settings(), QStringLiteral("Settings\u2026"));
}

TEST(CompiledResources, TheMainWindowControllersTableHoldsEveryTextInEnglish) {
  const std::optional<QHash<QString, QString>> table =
      StringsBundle::main().table(QString::fromLatin1(CSTreeControllerLocalizable::kTable), QStringLiteral("en"));
  ASSERT_TRUE(table.has_value());
  for (const auto& [key, english] : CSTreeControllerLocalizable::englishTexts()) {
    EXPECT_EQ(table->value(key), english) << key.toStdString();
  }
  // The path goes into the sentence unchanged, special characters included, and the line break
  // belongs to the text.
  EXPECT_EQ(CSTreeControllerLocalizable::cannotScanTheFolderIForPath(QStringLiteral("/srv/a &amp; b")),
            QStringLiteral("The folder \"/srv/a &amp; b\" does not exist.\nWould you like to remove it from the Favorites "
                           "list?"));
}

TEST(CompiledResources, TheMenuLocaliserFindsItsBundleAndKnowsEveryStandardTitleOfTheMenu) {
  EXPECT_FALSE(MainMenuLocalizer::packageBundlePath().isEmpty());
  // No connection was ever opened under this name, so the notification center works on a
  // disconnected bus and the test needs no session bus.
  DistributedNotificationCenter center{QDBusConnection(QStringLiteral("not-connected"))};
  // The scheduler passed here and to the nib drops its callback, so work meant for later never
  // runs during the test.
  StartScanningInLaunchedAppManager manager(center, [](double, std::function<void()>) {});
  MainNib nib(manager, [](double, std::function<void()>) {});
  nib.awake();
  // Held in a std::function because the lambda calls itself for submenus, which it could not do
  // through an auto variable in its own initializer. A title that still contains AppName was not
  // replaced by its localized text.
  std::function<void(const QList<QAction*>&)> check = [&](const QList<QAction*>& items) {
    for (QAction* item : items) {
      EXPECT_FALSE(item->text().contains(QLatin1String("AppName"))) << item->text().toStdString();
      if (item->menu()) check(item->menu()->actions());
    }
  };
  check(nib.menuBar().actions());
  EXPECT_EQ(nib.item(QStringLiteral("copyMenuItem"))->text(), QStringLiteral("Copy"));
}

TEST(CompiledResources, ImageButtonsShowTheirNamedImagesPerState) {
  CancelButton cancel;
  cancel.awakeFromNib();
  cancel.setEnabled(false);
  // Equal cache keys mean that both images share the same data, so this compares identity and not
  // pixels. It relies on imageNamed handing out the same image for the same name on every call.
  EXPECT_EQ(cancel.style()->image().cacheKey(), ResourceImages::imageNamed("cancelBtn_disable").cacheKey());
  EXPECT_EQ(cancel.style()->alternateImage().cacheKey(), ResourceImages::imageNamed("cancelBtn_disable").cacheKey());
  // Full opacity, because the disabled state has a picture of its own and must not be dimmed on
  // top of that.
  EXPECT_DOUBLE_EQ(cancel.style()->alphaValueForDisabledState(), 1.0);
  cancel.setEnabled(true);
  EXPECT_EQ(cancel.style()->image().cacheKey(), ResourceImages::imageNamed("cancelBtn").cacheKey());
  EXPECT_EQ(cancel.style()->alternateImage().cacheKey(), ResourceImages::imageNamed("cancelBtn_click").cacheKey());

  RemoveAndReviewButton main;
  main.awakeFromNib();
  EXPECT_EQ(main.style()->image().cacheKey(), ResourceImages::imageNamed("main_action_btn").cacheKey());

  ViewMoreButton viewMore;
  viewMore.awakeFromNib();
  EXPECT_EQ(viewMore.style()->image().cacheKey(), ResourceImages::imageNamed("viewMore_btn").cacheKey());

  LogoButton logo;
  logo.awakeFromNib();
  EXPECT_EQ(logo.style()->image().cacheKey(), ResourceImages::imageNamed("logo").cacheKey());
  EXPECT_EQ(logo.useCursor()->shape(), Qt::PointingHandCursor);
}

// One word for each thing of this platform: the file manager, the Trash,
// items. No text the user reads, in the compiled tables or the English
// fallbacks of the lists, the diagram and the review sheet, names the other
// system's places.
TEST(CompiledResources, TheTextsSpeakOfTheFileManagerTheTrashAndItems) {
  // The match is case-sensitive. The word boundaries let "Binary" pass while "Bin" alone is
  // caught, and the last branch looks for the raw format, as in "successfully removed %d files",
  // before a number is filled in.
  const QRegularExpression foreign(QStringLiteral("Finder|\\bBin\\b|successfully \\w+ %d files"));
  QDirIterator tables(QStringLiteral(":/strings"), {QStringLiteral("*.strings")}, QDir::Files,
                      QDirIterator::Subdirectories);
  // Counts the tables read: with an empty or moved resource folder the loop would check nothing
  // and the test would still pass.
  int read = 0;
  while (tables.hasNext()) {
    QFile file(tables.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ++read;
    const QHash<QString, QString> texts = StringsBundle::parseStringsFile(QString::fromUtf8(file.readAll()));
    // Only the values are matched, since the keys are never shown and may keep the old words.
    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
      EXPECT_FALSE(foreign.match(text.value()).hasMatch()) << file.fileName().toStdString() << ": " << text.value().toStdString();
    }
  }
  EXPECT_GT(read, 5);
  // Addresses of the tables that the functions return by reference, so the texts are not copied.
  const std::vector<std::pair<QString, QString>>* fallbacks[] = {
      &FileContextMenuContrtollerLocalizable::englishTexts(), &PreviewLocalizable::englishTexts(),
      &RemoveListViewControllerLocalizable::englishTexts()};
  for (const auto* table : fallbacks) {
    for (const auto& [key, text] : *table) EXPECT_FALSE(foreign.match(text).hasMatch()) << key.toStdString();
  }
  // The function names still say Finder; what counts is the text they return.
  EXPECT_EQ(FileContextMenuContrtollerLocalizable::showInFinderMenuItemTitle(), QStringLiteral("Show in File Manager"));
  EXPECT_EQ(PreviewLocalizable::showInFinderButtonTitle(), QStringLiteral("Show in File Manager"));
  EXPECT_EQ(RemoveListViewControllerLocalizable::successfulyRemovedItems(6), QStringLiteral("You just successfully removed 6 items"));
}

}  // namespace
