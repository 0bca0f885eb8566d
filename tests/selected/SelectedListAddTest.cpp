/*
 * Drives adds to the Selected list through its two entrances, tree items and raw paths, and checks
 * what each call leaves behind: its answer, the order of the list, the marks on the items, the
 * alerts shown and the news to the diagram. Every test starts from a folder written to disk and
 * scanned, because names are turned into items through the scanned tree. The recorded alerts, the
 * stored settings and the list live for a whole test, so steps clear the records before the call
 * they measure. Adds by item explain refusals with alerts, while adds by path refuse silently.
 */
#include "ScanTreeFixture.h"
#include "SelectedListFixture.h"
#include "appstyle/MarkupTextStyler.h"
#include "scan/SpecialSystemItem.h"
#include "selected/DoCollectionControllerLocalizable.h"
#include "selected/SelectedListAlerts.h"

namespace {

using ListTexts = DoCollectionControllerLocalizable;

class SelectedListAddTest : public SelectedListFixture {
 protected:
  void SetUp() override {
    // The folders "b" and "bc" share a beginning, so a check that compared bare path text, without
    // the separator, would take "bc" for something inside "b".
    for (const char* file : {"docs/a.txt", "docs/b.txt", "docs/c.txt", "docs/notes/n.txt", "b/x.txt", "bc/y.txt"}) {
      dir_.writeFile(file, 5000);
    }
    // Has to follow the writes: a file created after the scan has no item until the next scan.
    scan();
  }
  // Writes false as well as true, so each pass sets its own state whatever the previous one
  // stored.
  void suppressAll(bool on) {
    for (const char* key : {SelectedListAlerts::kSuppressFileIsInCol, SelectedListAlerts::kSuppressParentIsInCol,
                            SelectedListAlerts::kSuppressRemovedChildrenIsInCol}) {
      UserDefaults::standard()->setValue(QString::fromLatin1(key), on);
    }
  }
};

// One add on a prepared list: before goes in first, then add goes in as a single call, and the
// remaining fields describe the result. Names are paths relative to the scanned folder.
struct AddCase {
  const char* name;
  std::vector<std::string> before;
  std::vector<std::string> add;
  // True as soon as one item went in, even if others in the same call were refused.
  bool answer;
  // The whole list in order, including the entries that were there before.
  std::vector<std::string> after;
  // The informative texts of the alerts, in order.
  std::vector<QString> alerts;
  // Items that were listed before and must have lost their mark.
  std::vector<std::string> unmarked;
};

// A listed folder stands for everything below it. Adding it pushes out listed descendants at any
// depth and puts the folder at the end: with b/x.txt and docs/notes/n.txt listed, adding docs
// leaves b/x.txt, docs. That raises one alert per folder, even when three files leave. The other
// way round, an item below a listed folder is refused, and the alert names the listed folder, not
// the nearest parent: n.txt is reported under docs, not under notes.
std::vector<AddCase> addCases() {
  return {
      {"a folder with three of its files listed",
       {"docs/a.txt", "docs/b.txt", "docs/c.txt"},
       {"docs"},
       true,
       {"docs"},
       {ListTexts::avoidDuplicationInTheSelectedListIForItemPath("docs")},
       {"docs/a.txt", "docs/b.txt", "docs/c.txt"}},
      {"a folder with a file two levels down listed",
       {"b/x.txt", "docs/notes/n.txt"},
       {"docs"},
       true,
       {"b/x.txt", "docs"},
       {ListTexts::avoidDuplicationInTheSelectedListIForItemPath("docs")},
       {"docs/notes/n.txt"}},
      {"a file whose folder is listed",
       {"docs"},
       {"docs/a.txt"},
       false,
       {"docs"},
       {ListTexts::cannotAddTheItemToTheSelectedListParentIFor("docs", "a.txt")},
       {}},
      {"a file two levels below a listed folder",
       {"docs"},
       {"docs/notes/n.txt"},
       false,
       {"docs"},
       {ListTexts::cannotAddTheItemToTheSelectedListParentIFor("docs", "n.txt")},
       {}},
      {"the same item twice in one call",
       {},
       {"docs/a.txt", "docs/a.txt"},
       true,
       {"docs/a.txt"},
       {ListTexts::cannotAddTheItemToTheSelectedListItemIForItemPath("a.txt")},
       {}},
      {"an item already listed",
       {"docs/a.txt", "b"},
       {"docs/a.txt"},
       false,
       {"docs/a.txt", "b"},
       {ListTexts::cannotAddTheItemToTheSelectedListItemIForItemPath("a.txt")},
       {}},
      {"a sibling folder whose name begins with a listed folder's", {"b"}, {"bc"}, true, {"b", "bc"}, {}, {}},
      {"a folder beside listed files of a sibling", {"bc/y.txt"}, {"b"}, true, {"bc/y.txt", "b"}, {}, {}},
      {"several items keep their order, refusals in between",
       {"docs/b.txt"},
       {"bc", "docs/b.txt", "docs/notes", "docs/a.txt"},
       true,
       {"docs/b.txt", "bc", "docs/notes", "docs/a.txt"},
       {ListTexts::cannotAddTheItemToTheSelectedListItemIForItemPath("b.txt")},
       {}},
  };
}

// Runs each case with alerts on and then suppressed. Only the expected alerts differ between the
// passes, which shows that silencing an alert changes neither the list, the marks nor the answer.
TEST_F(SelectedListAddTest, AddRulesAlertsAndMarks) {
  for (bool suppressed : {false, true}) {
    suppressAll(suppressed);
    for (const AddCase& c : addCases()) {
      SCOPED_TRACE(std::string(c.name) + (suppressed ? " (alerts suppressed)" : ""));
      // The cases share one scanned tree, so marks left by the previous case would spoil the
      // checks on this one.
      list_->doEraseCollection();
      // The add also runs when before is empty, but its answer does not count then.
      ASSERT_TRUE(list_->addItemsToCollection(items(c.before)) || c.before.empty());
      // Preparing the list is an add too and tells the diagram, so both records are emptied to
      // leave only the call under test.
      alerts_->shown.clear();
      treeController_->added.clear();

      EXPECT_EQ(list_->addItemsToCollection(items(c.add)), c.answer);
      EXPECT_EQ(listed(), c.after);
      EXPECT_EQ(informativeTexts(), suppressed ? std::vector<QString>{} : c.alerts);
      for (const std::string& name : c.after) EXPECT_TRUE(item(name)->isCollected()) << name;
      for (const std::string& name : c.unmarked) EXPECT_FALSE(item(name)->isCollected()) << name;
      // The diagram hears of the items added, once per call.
      EXPECT_EQ(treeController_->added.size(), c.answer ? 1u : 0u);
      for (const std::string& name : c.after) {
        // The lookup by item and the lookup by path must both agree with the list, since callers
        // may hold either.
        EXPECT_GE(list_->getIndexOfFileInCollection(*item(name)), 0) << name;
        EXPECT_TRUE(list_->isFilePathInCollection(path(name))) << name;
      }
    }
  }
}

// The expected texts are written out here, whereas the case table compares against the same
// functions that supply the alert texts and would not notice a changed wording.
TEST_F(SelectedListAddTest, AlertsShowTheirButtonAndCheckBoxAndTheCheckBoxSilencesThem) {
  ASSERT_TRUE(list_->addItemsToCollection(items({"docs"})));
  // One alert per offending item.
  EXPECT_FALSE(list_->addItemsToCollection(items({"docs/a.txt", "docs/b.txt"})));
  // Stops the test on a wrong count, because the first element is read next.
  ASSERT_EQ(alerts_->shown.size(), 2u);
  const CollectionAlert& first = alerts_->shown[0];
  EXPECT_EQ(first.messageText, "Cannot add the item to the Selected list");
  EXPECT_EQ(first.informativeText,
            "The parent folder \"docs\" of the \"a.txt\" item has already been added to the Selected list.");
  EXPECT_EQ(first.buttons, QStringList{"OK"});
  EXPECT_TRUE(first.showsSuppressionButton);

  // Ticked once: stored, and that alert never shows again; the others still do.
  alerts_->shown.clear();
  alerts_->tickSuppression = true;
  list_->addItemsToCollection(items({"docs/a.txt", "docs/b.txt"}));
  // The tick takes effect within the same call: a.txt shows the alert and stores the answer, so
  // b.txt is refused without one.
  EXPECT_EQ(alerts_->shown.size(), 1u);
  EXPECT_EQ(UserDefaults::standard()->value(SelectedListAlerts::kSuppressParentIsInCol), QVariant(true));
  // Each kind of alert has its own key, and ticking one leaves the others unwritten.
  EXPECT_FALSE(UserDefaults::standard()->contains(SelectedListAlerts::kSuppressFileIsInCol));
  alerts_->tickSuppression = false;
  alerts_->shown.clear();
  // Three refusals but one alert: c.txt and n.txt fall under the silenced parent rule, while docs
  // itself is already listed, which has a separate key.
  list_->addItemsToCollection(items({"docs/c.txt", "docs", "docs/notes/n.txt"}));
  ASSERT_EQ(alerts_->shown.size(), 1u);
  EXPECT_EQ(alerts_->shown[0].informativeText, "The item \"docs\" has already been added to the Selected list.");
  EXPECT_EQ(listed(), std::vector<std::string>{"docs"});
}

// A stored value that is not a boolean (or number) does not silence.
TEST_F(SelectedListAddTest, OnlyATrueBooleanOrNumberSilences) {
  // Pairs a stored value with the number of alerts expected. The invalid value stands for a key
  // that was never written, so it must come first: later rows overwrite the same key.
  const std::vector<std::pair<QVariant, size_t>> values = {{QVariant(), 1},
                                                           {QVariant(false), 1},
                                                           {QVariant(QStringLiteral("YES")), 1},
                                                           {QVariant(1), 0},
                                                           {QVariant(true), 0}};
  // With this entry listed, every later add of it is a refusal that would show the alert.
  ASSERT_TRUE(list_->addItemsToCollection(items({"docs/a.txt"})));
  for (const auto& [value, alerts] : values) {
    SCOPED_TRACE(value.toString().toStdString());
    if (value.isValid()) UserDefaults::standard()->setValue(SelectedListAlerts::kSuppressFileIsInCol, value);
    alerts_->shown.clear();
    list_->addItemsToCollection(items({"docs/a.txt"}));
    EXPECT_EQ(alerts_->shown.size(), alerts);
  }
}

// Alert texts pass through a markup styler, so a file name with tags, entities or quotes must come
// out of the conversion exactly as it is on disk. The converted text is compared for that reason,
// not the raw one.
TEST_F(SelectedListAddTest, NamesShowLiterallyInAlerts) {
  const std::vector<std::string> names = {"it's \"quoted\"", "two\nlines", "$(touch owned)",
                                          "<b>bold &amp; <br> co", "-rf", "`id`;x"};
  for (const std::string& name : names) dir_.writeFile("odd/" + name, 100);
  dir_.makeDir("odd/<i>folder");
  dir_.writeFile("odd/<i>folder/-n", 100);
  // The odd names were written after the scan in SetUp, so without another scan they would have no
  // items.
  scan();
  MarkupTextStyler styler;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    alerts_->shown.clear();
    // The first copy is added and the second refused, which gives exactly one alert per name.
    list_->addItemsToCollection(items({"odd/" + name, "odd/" + name}));
    ASSERT_EQ(alerts_->shown.size(), 1u);
    EXPECT_EQ(
        styler.convert(alerts_->shown[0].informativeText).text,
        QString("The item \"%1\" has already been added to the Selected list.").arg(QString::fromStdString(name)));
  }
  alerts_->shown.clear();
  // Within one call the file goes in first and the folder then displaces it, giving the alert
  // about contained files. The next call finds the folder listed and gives the alert about the
  // parent.
  list_->addItemsToCollection(items({"odd/<i>folder/-n", "odd/<i>folder"}));
  list_->addItemsToCollection(items({"odd/<i>folder/-n"}));
  ASSERT_EQ(alerts_->shown.size(), 2u);
  EXPECT_EQ(styler.convert(alerts_->shown[0].informativeText).text,
            "The folder \"<i>folder\" contains files already added to the Selected list. These files will be cleaned "
            "from the Selected list to avoid duplication.");
  EXPECT_EQ(styler.convert(alerts_->shown[1].informativeText).text,
            "The parent folder \"<i>folder\" of the \"-n\" item has already been added to the Selected list.");
}

// Adding by path keeps the same covering rules and also leaves out hidden items while the setting
// is off, items that cannot be selected, and paths without an item.
TEST_F(SelectedListAddTest, AddingByPathsTakesOnlyWhatMayBeCollected) {
  dir_.writeFile(".hidden/h.txt", 100);
  dir_.writeFile("docs/.dot.txt", 100);
  scan();
  // Made after the scan, since a scan puts a new tree in place and root_ would then point
  // elsewhere.
  auto* special = SpecialSystemItem::initWithType(root_->owningTree()->mainArena(), SpecialSystemItemType::purgeable,
                                                  root_, QStringLiteral("Purgeable"), 4096);
  // Stays listed for all the cases, which is why b/x.txt is refused again in the last one.
  ASSERT_TRUE(list_->addItemsToCollection(items({"b"})));
  struct Case {
    const char* name;
    bool allowHidden;
    QList<QByteArray> paths;
    bool answer;
    std::vector<std::string> added;
  };
  // The cases run on one list that is never emptied, so each only adds to what the earlier ones
  // left. The path below docs/a.txt tries to go on beneath a file.
  const std::vector<Case> cases = {
      {"unknown paths", false, {path("nothing"), "/", "", path("docs/a.txt/more")}, false, {}},
      {"covered by a listed folder", false, {path("b/x.txt"), path("b")}, false, {}},
      {"hidden with the setting off",
       false,
       {path(".hidden"), path(".hidden/h.txt"), path("docs/.dot.txt")},
       false,
       {}},
      {"hidden with the setting on",
       true,
       {path(".hidden/h.txt"), path("docs/.dot.txt")},
       true,
       {".hidden/h.txt", "docs/.dot.txt"}},
      {"unselectable", false, {special->fullPath()}, false, {}},
      {"the rest in order",
       false,
       {path("docs/c.txt"), path("bc"), path("b/x.txt"), path("docs/a.txt")},
       true,
       {"docs/c.txt", "bc", "docs/a.txt"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RateDialog::setAllowRemovingHiddenFiles(c.allowHidden);
    const std::vector<std::string> before = listed();
    EXPECT_EQ(list_->addItemsByFilePaths(c.paths), c.answer);
    std::vector<std::string> expected = before;
    expected.insert(expected.end(), c.added.begin(), c.added.end());
    EXPECT_EQ(listed(), expected);
  }
  // Nothing clears the record in this test, so this covers every case at once.
  EXPECT_TRUE(alerts_->shown.empty()) << "refusals by path are silent";
}

TEST_F(SelectedListAddTest, AddingByPathsIgnoresAVolume) {
  TreeFixture t;
  VolumeSystemItem* volume = t.volume(1 << 30, 1 << 20, "/vol");
  t.file(volume, "f", 4096);
  TreeFixture::finish(volume);
  radial_->setRoot(ScannedFolderRoot::make(volume), true, false);
  // Shows that the path does lead to the volume, so its absence from the list below is a refusal
  // and not a failed lookup.
  ASSERT_EQ(radial_->getItemByFilePath("/vol"), volume);
  // Still true, because the file inside the volume went in.
  EXPECT_TRUE(list_->addItemsByFilePaths({"/vol", "/vol/f"}));
  ASSERT_EQ(list_->items().size(), 1u);
  EXPECT_EQ(list_->items()[0]->fullPath(), "/vol/f");
}

// The placeholders are filled in the order of the arguments, and a name that itself looks like a
// placeholder, such as "%@ x", must be left as it is.
TEST_F(SelectedListAddTest, TextsFallBackToEnglishAndFillInOrder) {
  EXPECT_EQ(ListTexts::cannotAddTheItemToTheSelectedListParentIFor("F", "I"),
            "The parent folder \"F\" of the \"I\" item has already been added to the Selected list.");
  EXPECT_EQ(ListTexts::cannotToTheChosenFolderIMovedForPath("%@ x"),
            "The selected items could not be moved to the chosen folder because the folder \"%@ x\" is added to the "
            "Selected list.\nChoose another folder to move the selected items.");
  EXPECT_EQ(ListTexts::cannotActionTheSelectedFilesI(),
            "The scanning is not completed.\nWait until the process is completed and try again.");
  EXPECT_EQ(ListTexts::dndAreaTitle(), "Drop Files Here");
  // The lower-case keys are kept as the table has them.
  std::vector<QString> keys;
  for (const auto& [key, text] : ListTexts::englishTexts()) keys.push_back(key);
  for (const char* key : {"cannotAddTheItemToTheSelectedListItemI", "cannotAddTheItemToTheSelectedListParentOkBtn",
                          "cannotCopyTheSelectedFilesOkBtn", "cannotCopyTheSelectedFilesI",
                          "cannotActionTheSelectedFilesMCopy", "cannotActionTheSelectedFilesI"}) {
    EXPECT_NE(std::find(keys.begin(), keys.end(), QString::fromLatin1(key)), keys.end()) << key;
  }
  // Catches a key added to or dropped from the table that the names above would miss.
  EXPECT_EQ(keys.size(), 33u);
}

}  // namespace
