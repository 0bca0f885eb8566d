/*
 * Checks how volumes and folders become one flat list of rows, in which group headers, entries and
 * the choose-folder row share a single numbering. The tests fill the list with setVolumesArray,
 * then addFFolders, and flatten it with describe, so one comparison covers grouping, order and
 * headers together. Later mounts and unmounts are applied to that filled list. The fill level is
 * checked apart from it, through a static function that needs no rows.
 */
#include <gtest/gtest.h>

#include "scan/VolumesTableRows.h"

namespace {

QString titleOf(VolumesTableRows::GroupKind kind) {
  switch (kind) {
    case VolumesTableRows::GroupKind::storages:
      return QStringLiteral("Storages");
    case VolumesTableRows::GroupKind::networkDisks:
      return QStringLiteral("Network Disks");
    case VolumesTableRows::GroupKind::diskImages:
      return QStringLiteral("Disk Images");
    case VolumesTableRows::GroupKind::externalDisks:
      return QStringLiteral("External Disks");
    case VolumesTableRows::GroupKind::opticalDisks:
      return QStringLiteral("Optical Disks");
    case VolumesTableRows::GroupKind::favoriteFolders:
      return QStringLiteral("Favorite folders");
    case VolumesTableRows::GroupKind::folders:
      return QStringLiteral("Folders");
  }
  return QString();
}

// Builds a volume with a size of 1000, of which 250 is free. A null protocol leaves the device
// protocol unset, which is how the tests get a network disk.
std::shared_ptr<VolumeItem> volume(const char* path, const char* protocol, int mediaClass = 0) {
  auto item = std::make_shared<VolumeItem>(QByteArray(path), QString::fromLatin1(path), 1000, 250, 1);
  if (protocol) item->setDADeviceProtocol(QString::fromLatin1(protocol));
  item->setMediaClass(mediaClass);
  return item;
}

std::shared_ptr<FolderItem> folder(const char* path) {
  return std::make_shared<FolderItem>(QByteArray(path), QString::fromLatin1(path), 0, 0, 0);
}

// Each row as text: "[title]" for a header, the path for an entry, "choose"
// for the choose-folder row.
QStringList describe(const VolumesTableRows& rows) {
  QStringList out;
  for (const auto& row : rows.rows()) {
    if (const auto* group = std::get_if<std::shared_ptr<VolumeItemGrop>>(&row)) {
      out << QLatin1Char('[') + (*group)->groupName + QLatin1Char(']');
    } else if (const auto* entry = std::get_if<std::shared_ptr<TopLevelItem>>(&row)) {
      out << (*entry)->getPath();
    } else {
      out << QStringLiteral("choose");
    }
  }
  return out;
}

TEST(VolumesTableRows, VolumesGroupByDeviceKindInTheOrderTheirKindFirstCame) {
  VolumesTableRows rows(titleOf);
  // "/data" joins "/" under Storages although "/img" came between them, since a group keeps the
  // place of its first volume. "/net" has no protocol and lands in Network Disks. "/dvd" is SATA
  // like "/", but its media class 2 takes it to Optical Disks.
  rows.setVolumesArray({volume("/", "SATA"), volume("/img", "Virtual Interface"), volume("/data", "SATA"),
                        volume("/usb", "USB"), volume("/net", nullptr), volume("/dvd", "SATA", 2)});
  rows.addFFolders({}, {}, QByteArray("/home/me"));
  EXPECT_EQ(describe(rows), (QStringList{"[Storages]", "/", "/data", "[Disk Images]", "/img", "[External Disks]",
                                         "/usb", "[Network Disks]", "/net", "[Optical Disks]", "/dvd", "[Folders]",
                                         "choose"}));
  // Row 0 is the Storages header, so the first row that holds an entry is 1.
  EXPECT_EQ(rows.firstEntryRow(), 1);
  EXPECT_TRUE(rows.isGroupRow(0));
  // The last row is the choose-folder row, which has no item behind it; a row past the end gives
  // null in the same way.
  EXPECT_EQ(rows.getItemByRow(rows.count() - 1), nullptr);
  EXPECT_EQ(rows.getItemByRow(99), nullptr);
}

TEST(VolumesTableRows, TheHomeFavouriteGoesOnTopAndTheFallbackSkipsHeaders) {
  struct Case {
    std::vector<const char*> favourites;
    QStringList expected;
    int fallback;
  };
  // The home folder gets a row above all headers when it is among the favourites, and is then left
  // out of their group: alone, it leaves no "Favorite folders" header at all. Not being a
  // favourite, as in the last case, it gets no row, though its path is still passed in. The
  // fallback is then 1, because row 0 is a header.
  const Case cases[] = {
      {{"/home/me"}, {"/home/me", "[Storages]", "/", "[Folders]", "/tmp/r", "choose"}, 0},
      {{"/apps", "/home/me", "/dl"},
       {"/home/me", "[Storages]", "/", "[Favorite folders]", "/apps", "/dl", "[Folders]", "/tmp/r", "choose"},
       0},
      {{}, {"[Storages]", "/", "[Folders]", "/tmp/r", "choose"}, 1},
  };
  for (const Case& c : cases) {
    VolumesTableRows rows(titleOf);
    rows.setVolumesArray({volume("/", "SATA")});
    std::vector<std::shared_ptr<FolderItem>> favourites;
    for (const char* path : c.favourites) favourites.push_back(folder(path));
    rows.addFFolders(favourites, {folder("/tmp/r")}, QByteArray("/home/me"));
    EXPECT_EQ(describe(rows), c.expected);
    EXPECT_EQ(rows.firstEntryRow(), c.fallback);
  }
}

TEST(VolumesTableRows, MountsAndUnmountsKeepGroupsTidy) {
  VolumesTableRows rows(titleOf);
  rows.setVolumesArray({volume("/", "SATA"), volume("/a", "USB"), volume("/b", "USB")});
  rows.addFFolders({}, {}, QByteArray("/home/me"));
  EXPECT_TRUE(rows.volumeRemoved("/a"));
  EXPECT_EQ(describe(rows), (QStringList{"[Storages]", "/", "[External Disks]", "/b", "[Folders]", "choose"}));
  // "/b" was the last entry of External Disks, so its header has to go with it.
  EXPECT_TRUE(rows.volumeRemoved("/b"));
  EXPECT_EQ(describe(rows), (QStringList{"[Storages]", "/", "[Folders]", "choose"}));
  EXPECT_FALSE(rows.volumeRemoved("/nothing"));
  EXPECT_TRUE(rows.volumeAdded(volume("/img", "Virtual Interface")));
  // A group that first appears after the folders were added goes to the very end, below the
  // choose-folder row. Code that takes the last row for the choose-folder row is wrong from here
  // on.
  EXPECT_EQ(describe(rows), (QStringList{"[Storages]", "/", "[Folders]", "choose", "[Disk Images]", "/img"}));
  EXPECT_EQ(rows.rowForPath("/img"), 5);
  // The whole path must match; a prefix such as "/im" finds nothing.
  EXPECT_EQ(rows.rowForPath("/im"), std::nullopt);
}

TEST(VolumesTableRows, FillLevelInHundredthsOfAPercent) {
  // (1000 - 250) / 1000 is 75 percent used, given as 7500.
  EXPECT_EQ(VolumesTableRows::ocuppPercentage(volume("/", "SATA").get()), 7500);
  auto empty = std::make_shared<VolumeItem>(QByteArray("/e"), QStringLiteral("e"), 0, 0, 0);
  // A size of zero leaves no ratio to work out, so -1 marks it as unknown, while a folder gives 0.
  EXPECT_EQ(VolumesTableRows::ocuppPercentage(empty.get()), -1);
  EXPECT_EQ(VolumesTableRows::ocuppPercentage(folder("/f").get()), 0);
}

}  // namespace
