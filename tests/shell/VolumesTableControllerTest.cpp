#include <gtest/gtest.h>

#include "platform/UserDefaults.h"
#include "shell/VolumesTableController.h"

namespace {

class RecordingOwner : public VolumesTableOwner {
 public:
  QStringList calls;
  QByteArray processing;
  void simpleUpdateVolumesInfo(bool) override { calls << QStringLiteral("update"); }
  void startAction() override { calls << QStringLiteral("start"); }
  void stopAction() override { calls << QStringLiteral("stop"); }
  QByteArray getProcessingVol() const override { return processing; }
  void actionScanFolder() override { calls << QStringLiteral("choose"); }
  void didSelectionChange(const std::shared_ptr<TopLevelItem>& entry) override {
    calls << QStringLiteral("show ") + entry->getPath();
  }
};

std::shared_ptr<VolumeItem> volume(const char* path, const char* protocol) {
  auto item = std::make_shared<VolumeItem>(QByteArray(path), QString::fromLatin1(path), 1000, 250, 1);
  if (protocol) item->setDADeviceProtocol(QString::fromLatin1(protocol));
  return item;
}

class Sidebar : public ::testing::Test {
 protected:
  void SetUp() override {
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    table.setSlideDurationMs(0);
    controller->awakeFromNib();
    controller->setOwner(owner);
  }
  void build(const std::vector<std::shared_ptr<FolderItem>>& favourites) {
    controller->rows().resetVolumesArray();
    controller->rows().setVolumesArray({volume("/", "SATA"), volume("/usb", "USB")});
    controller->rows().addFFolders(favourites, {}, QByteArray("/home/me"));
    controller->reloadData(false);
  }

  VolumesTableView table;
  std::shared_ptr<VolumesTableController> controller =
      std::make_shared<VolumesTableController>(&table, QByteArray("/home/me"));
  std::shared_ptr<RecordingOwner> owner = std::make_shared<RecordingOwner>();
};

TEST_F(Sidebar, TheRememberedRowIsSelectedAndEveryChangeOnAnEntryIsRemembered) {
  UserDefaults::standard()->setValue(QStringLiteral("cachedSelectedVolumeName"), QStringLiteral("/usb"));
  build({});
  EXPECT_TRUE(controller->selectVolumeByNameOrAny(controller->getSelectedVolume()));
  EXPECT_EQ(table.selectedRow(), 3);
  EXPECT_EQ(owner->calls, QStringList{QStringLiteral("show /usb")});
  table.selectRow(1, false);
  EXPECT_EQ(controller->cachedSelectedVolumeName(), QByteArray("/"));
}

TEST_F(Sidebar, WithoutARememberedRowTheFallbackIsTheFirstEntryNeverAHeader) {
  struct Case {
    std::vector<std::shared_ptr<FolderItem>> favourites;
    QByteArray remembered;
    int expected;
  };
  const Case cases[] = {
      {{}, QByteArray(), 1},
      {{std::make_shared<FolderItem>(QByteArray("/home/me"), QStringLiteral("me"), 0, 0, 0)}, QByteArray(), 0},
      {{}, QByteArray("/gone"), 1},
  };
  for (const Case& c : cases) {
    table.clearSelection();
    controller->setCachedSelectedVolumeName(c.remembered);
    build(c.favourites);
    EXPECT_TRUE(controller->selectVolumeByNameOrAny(controller->getSelectedVolume()));
    EXPECT_EQ(table.selectedRow(), c.expected);
    EXPECT_TRUE(controller->getObjectForSelectedRow());
  }
}

TEST_F(Sidebar, RowButtonsSelectTheirRowAndDriveTheScan) {
  build({});
  auto usb = controller->rows().getItemByRow(3);
  controller->startScanItem(usb);
  EXPECT_EQ(table.selectedRow(), 3);
  controller->stopScanItem(usb);
  controller->onChooseFolderPressed();
  EXPECT_EQ(owner->calls, (QStringList{"show /usb", "update", "start", "stop", "choose"}));
  // Headers and the choose-folder row refuse the selection.
  for (int row : {0, 2, controller->rows().count() - 1}) {
    table.selectRowIndexes({row});
    EXPECT_EQ(table.selectedRow(), 3) << row;
  }
  EXPECT_FALSE(controller->hasProccessingVolume());
  owner->processing = QByteArray("/usb");
  EXPECT_TRUE(controller->hasProccessingVolume());
}

}  // namespace
