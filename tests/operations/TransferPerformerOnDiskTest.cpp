#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <latch>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "FilledFileSystem.h"
#include "FreshStandardDefaults.h"
#include "GoneProcess.h"
#include "OtherDeviceDir.h"
#include "PerformerFixture.h"
#include "RuntimeFolder.h"
#include "ScratchMount.h"
#include "StoppedLockHolder.h"
#include "TempDir.h"
#include "operations/OperationsErrorsLocalizable.h"
#include "operations/PlatformOperationFileSystem.h"
#include "runtime/PathBytes.h"
#include "settings/UserDefaults.h"
#include "transfer/HiddenCopy.h"
#include "transfer/ItemMover.h"
#include "transfer/TransferFolders.h"
#include "transfer/TransferTemporary.h"

namespace {

// The platform's operations, with a hook before each copy or move.
class HookedPlatformFileSystem : public PlatformOperationFileSystem {
 public:
  std::function<void(const QByteArray& source)> beforeOperation;

  FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination) override {
    if (beforeOperation) beforeOperation(source);
    return PlatformOperationFileSystem::copyItem(source, destination);
  }
  FileOperationOutcome moveItem(const QByteArray& source, const QByteArray& destination) override {
    if (beforeOperation) beforeOperation(source);
    return PlatformOperationFileSystem::moveItem(source, destination);
  }
};

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return in ? text.str() : std::string("<missing>");
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The platform's move, with the item's file rewritten once its copy on the
// other file system is whole, as a program writing to it would.
class RewrittenWhileMoved : public PlatformOperationFileSystem {
 public:
  FileOperationOutcome moveItem(const QByteArray& source, const QByteArray& destination) override {
    return ItemMover::moveItem(source, destination,
                               [&](ItemMover::Step step, const QByteArray&) {
                                 if (step == ItemMover::Step::copied) writeText(source.toStdString(), "new bytes!");
                               });
  }
};

std::vector<std::string> entryNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

// Real files with awkward names go to free names beside what the folder
// holds; a name made by someone else between the passes is kept as it was
// put there, and its item gets the next free name.
TEST(TransferPerformersOnDisk, AwkwardNamesGetFreeNamesAndATakenNameIsKept) {
  struct Case {
    std::string source;  // below src/
    std::string destination;  // below dest/
    bool succeeds;
  };
  const Case cases[] = {
      {"report.pdf", "report 2.pdf", true},  // dest/report.pdf is there
      {"line\nbreak", "line\nbreak", true},
      {"\xff\xfe.bin", "\xff\xfe.bin", true},
      {"-leading", "-leading", true},
      {"raced.txt", "raced 2.txt", true},  // made in dest/ between the passes
  };
  for (const PerformerKind kind : {PerformerKind::copy, PerformerKind::move}) {
    SCOPED_TRACE(performerName(kind));
    TempDir dir;
    dir.makeDir("src");
    dir.makeDir("dest");
    writeText(dir.file("dest/report.pdf"), "already there");
    std::vector<QByteArray> sources;
    for (const Case& c : cases) {
      writeText(dir.file("src/" + c.source), "from " + c.source);
      sources.push_back(QByteArray::fromStdString(dir.file("src/" + c.source)));
    }
    auto fileSystem = std::make_shared<HookedPlatformFileSystem>();
    fileSystem->beforeOperation = [&](const QByteArray& source) {
      if (source.endsWith("report.pdf")) writeText(dir.file("dest/raced.txt"), "someone else's");
    };
    auto items = operationItems(sources);
    auto performer = makePerformer(kind, QByteArray::fromStdString(dir.file("dest")), quickTimings(), fileSystem);
    auto listener = std::make_shared<RecordingPerformerListener>();
    ASSERT_TRUE(performUntilComplete(*performer, items, listener));

    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      SCOPED_TRACE(c.source);
      ASSERT_EQ(items[i]->state().isSuccess(), c.succeeds);
      const bool sourceStays = kind == PerformerKind::copy || !c.succeeds;
      EXPECT_EQ(fileText(dir.file("src/" + c.source)), sourceStays ? "from " + c.source : "<missing>");
      if (!c.succeeds) continue;
      EXPECT_EQ(fileText(dir.file("dest/" + c.destination)), "from " + c.source);
      EXPECT_EQ(items[i]->currentURL(), QByteArray::fromStdString(dir.file("dest/" + c.destination)));
      EXPECT_EQ(items[i]->state().warning() != nullptr, c.source != c.destination);
    }
    EXPECT_EQ(fileText(dir.file("dest/raced.txt")), "someone else's");
    EXPECT_EQ(fileText(dir.file("dest/report.pdf")), "already there");
  }
}

namespace {

// The platform's operations, with the destination's name taken once, as
// another program would take it: before the item's operation begins, or
// once its copy lies hidden and whole (a move's source aside and checked),
// before the copy is put in place.
class TakenWhileTransferred : public PlatformOperationFileSystem {
 public:
  enum class When {
    beforeItem,
    whileHidden
  };

  TakenWhileTransferred(When when, std::function<void(const QByteArray& destination)> take)
      : when_(when), take_(std::move(take)) {}

  FileOperationOutcome copyItem(const QByteArray& source, const QByteArray& destination) override {
    takeOnce(When::beforeItem, destination);
    return HiddenCopy::copyItem(source, destination, [&](const QByteArray&) { takeOnce(When::whileHidden, destination); });
  }
  FileOperationOutcome moveItem(const QByteArray& source, const QByteArray& destination) override {
    takeOnce(When::beforeItem, destination);
    return ItemMover::moveItem(source, destination, [&](ItemMover::Step step, const QByteArray&) {
      if (step == ItemMover::Step::checked) takeOnce(When::whileHidden, destination);
    });
  }
  bool took() const { return taken_; }

 private:
  void takeOnce(When when, const QByteArray& destination) {
    if (when != when_ || taken_.exchange(true)) return;
    take_(destination);
  }

  const When when_;
  const std::function<void(const QByteArray& destination)> take_;
  std::atomic<bool> taken_{false};
};

// An item of the tests below: a file, or a folder with a file inside,
// holding `text`.
void makeItem(const std::string& path, bool folder, const std::string& text) {
  if (!folder) return writeText(path, text);
  std::filesystem::create_directory(path);
  writeText(path + "/inside", text);
}

std::string itemText(const std::string& path, bool folder) { return fileText(folder ? path + "/inside" : path); }

// The other file system the tests below move and copy across: a scratch
// mount, else /dev/shm; empty when there is none.
std::string otherFileSystemThan(const std::string& path, const ScratchMount& scratch, const OtherDeviceDir& shm) {
  if (scratch.mounted()) return scratch.path();
  return shm.differsFrom(path) ? shm.path() : std::string();
}

}  // namespace

// A destination name free when the run decided it and taken before its
// item is put in place, by another program: the item gets the next free
// numbered name, as the first pass would have given it, and its warning
// says that name; what took the name stays as it was, and nothing hidden
// is left on either side. Copies and moves, on one file system and across,
// of files and folders, the name taken before the item begins or while its
// copy lies hidden.
TEST(TransferPerformersOnDisk, ANameTakenAfterItWasDecidedGivesTheItemTheNextFreeName) {
  using When = TakenWhileTransferred::When;
  FreshStandardDefaults defaults;
  TempDir dir;
  ScratchMount scratch(dir.path(), "16m");
  OtherDeviceDir shm;
  const std::string otherFileSystem = otherFileSystemThan(dir.path(), scratch, shm);
  struct Run {
    PerformerKind kind;
    bool across;
    When when;
  };
  std::vector<Run> runs;
  for (const PerformerKind kind : {PerformerKind::copy, PerformerKind::move})
    for (const bool across : {false, true})
      for (const When when : {When::beforeItem, When::whileHidden}) {
        // A move on one file system is a single rename, with no copy.
        if (kind == PerformerKind::move && !across && when == When::whileHidden) continue;
        if (across && otherFileSystem.empty()) continue;
        runs.push_back({kind, across, when});
      }
  struct Item {
    std::string name;
    bool folder;
    std::string given;
  };
  const Item cases[] = {{"notes.txt", false, "notes 2.txt"}, {"album.d", true, "album 2.d"}};
  for (const Run& run : runs)
    for (const Item& c : cases) {
      SCOPED_TRACE(performerName(run.kind) + (run.across ? " across" : " on one file system") +
                   (run.when == When::beforeItem ? ", taken before the item" : ", taken while hidden") + ", " + c.name);
      const std::string into = (run.across ? otherFileSystem : dir.path()) + "/into";
      std::filesystem::remove_all(dir.file("src"));
      std::filesystem::remove_all(into);
      dir.makeDir("src");
      std::filesystem::create_directory(into);
      makeItem(dir.file("src/" + c.name), c.folder, "ours");
      auto fileSystem = std::make_shared<TakenWhileTransferred>(
          run.when, [&](const QByteArray& destination) { makeItem(destination.toStdString(), c.folder, "theirs"); });
      auto items = operationItems({QByteArray::fromStdString(dir.file("src/" + c.name))});
      ASSERT_TRUE(performUntilComplete(*makePerformer(run.kind, QByteArray::fromStdString(into), quickTimings(), fileSystem),
                                       items, std::make_shared<RecordingPerformerListener>()));

      ASSERT_TRUE(fileSystem->took());
      ASSERT_TRUE(items[0]->state().isSuccess()) << items[0]->state().error()->localizedDescription.toStdString();
      EXPECT_EQ(items[0]->currentURL(), QByteArray::fromStdString(into + "/" + c.given));
      EXPECT_EQ(itemText(into + "/" + c.given, c.folder), "ours");
      EXPECT_EQ(itemText(into + "/" + c.name, c.folder), "theirs");
      EXPECT_EQ(entryNames(into), (std::vector<std::string>{c.given, c.name})) << "nothing hidden left";
      const QString original = QString::fromStdString(c.name);
      const QString given = QString::fromStdString(c.given);
      ASSERT_NE(items[0]->state().warning(), nullptr);
      EXPECT_EQ(items[0]->state().warning()->message,
                run.kind == PerformerKind::copy ? OperationsErrorsLocalizable::copiedFileRenamedWarningDescription(original, given)
                                                : OperationsErrorsLocalizable::movedFileRenamedWarningDescription(original, given));
      EXPECT_EQ(entryNames(dir.file("src")),
                run.kind == PerformerKind::copy ? std::vector<std::string>{c.name} : std::vector<std::string>{});
    }
  if (otherFileSystem.empty()) GTEST_SKIP() << "no second file system: /dev/shm is on the temporary folder's device";
}

// Two runs into one folder at once, each with items of the same names, both
// having decided every name before either put an item there: every item of
// both arrives, under its name or the next free numbered one, each name
// holding one item whole, and nothing hidden is left.
TEST(TransferPerformersOnDisk, TwoRunsOfTheSameNamesIntoOneFolderAtOnceBothArrive) {
  FreshStandardDefaults defaults;
  TempDir dir;
  ScratchMount scratch(dir.path(), "16m");
  OtherDeviceDir shm;
  const std::string otherFileSystem = otherFileSystemThan(dir.path(), scratch, shm);
  constexpr int kItems = 6;
  for (const PerformerKind kind : {PerformerKind::copy, PerformerKind::move})
    for (const bool across : {false, true}) {
      if (across && otherFileSystem.empty()) continue;
      SCOPED_TRACE(performerName(kind) + (across ? " across" : " on one file system"));
      const std::string into = (across ? otherFileSystem : dir.path()) + "/into";
      std::filesystem::remove_all(into);
      std::filesystem::create_directory(into);
      // Neither run puts an item in place before both have decided their names.
      std::latch bothDecided(2);
      struct Program {
        std::string folder;
        std::shared_ptr<HookedPlatformFileSystem> fileSystem = std::make_shared<HookedPlatformFileSystem>();
        bool started = false;
        std::vector<std::shared_ptr<OperationItem>> items;
        std::shared_ptr<OperationPerformer> performer;
        std::shared_ptr<RecordingPerformerListener> listener = std::make_shared<RecordingPerformerListener>();
      };
      Program programs[2];
      programs[0].folder = dir.file("first");
      programs[1].folder = dir.file("second");
      for (Program& program : programs) {
        std::filesystem::remove_all(program.folder);
        std::filesystem::create_directory(program.folder);
        std::vector<QByteArray> sources;
        for (int i = 0; i < kItems; ++i) {
          const std::string path = program.folder + "/item" + std::to_string(i) + (i % 2 ? ".txt" : "");
          makeItem(path, i % 2 == 0, program.folder + " " + std::to_string(i));
          sources.push_back(QByteArray::fromStdString(path));
        }
        program.fileSystem->beforeOperation = [&bothDecided, &started = program.started](const QByteArray&) {
          if (std::exchange(started, true)) return;
          bothDecided.arrive_and_wait();
        };
        program.items = operationItems(sources);
        program.performer = makePerformer(kind, QByteArray::fromStdString(into), quickTimings(), program.fileSystem);
      }
      for (Program& program : programs) program.performer->perform(program.items, program.listener);
      ASSERT_TRUE(processEventsUntil(
          [&] { return programs[0].listener->completions() > 0 && programs[1].listener->completions() > 0; }, 20000));

      std::set<QByteArray> arrivedAt;
      for (const Program& program : programs)
        for (int i = 0; i < kItems; ++i) {
          const auto& item = program.items[size_t(i)];
          SCOPED_TRACE(item->path().toStdString());
          ASSERT_TRUE(item->state().isSuccess()) << item->state().error()->localizedDescription.toStdString();
          const QByteArray at = item->currentURL().value_or(QByteArray());
          EXPECT_TRUE(arrivedAt.insert(at).second) << "two items at " << at.toStdString();
          EXPECT_EQ(itemText(at.toStdString(), i % 2 == 0), program.folder + " " + std::to_string(i));
          const bool renamed = PathBytes::lastComponent(at) != PathBytes::lastComponent(item->path());
          EXPECT_EQ(item->state().warning() != nullptr, renamed);
          if (renamed) {
            EXPECT_TRUE(item->state().warning()->message.contains(QFile::decodeName(PathBytes::lastComponent(at))));
          }
          EXPECT_EQ(std::filesystem::exists(item->path().toStdString()), kind == PerformerKind::copy);
        }
      EXPECT_EQ(entryNames(into).size(), size_t(2 * kItems)) << "nothing hidden left";
      for (const Program& program : programs)
        EXPECT_EQ(entryNames(program.folder).size(), size_t(kind == PerformerKind::copy ? kItems : 0));
    }
  if (otherFileSystem.empty()) GTEST_SKIP() << "no second file system: /dev/shm is on the temporary folder's device";
}

// Names of 253 to 255 bytes already present at the destination: each item
// lands under a numbered name no longer than a folder allows, its stem
// shortened on a character's boundary and its extension and number kept,
// whether it is copied, or moved across file systems or on one.
TEST(TransferPerformersOnDisk, ALongNameTakenAtTheDestinationGetsANumberedNameThatFits) {
  const auto repeated = [](const std::string& text, int times) {
    std::string whole;
    for (int i = 0; i < times; ++i) whole += text;
    return whole;
  };
  struct Case {
    const char* what;
    std::string name;
    bool folder;
    std::string expected;
  };
  const Case cases[] = {
      {"ASCII, 255 bytes, an extension", repeated("a", 251) + ".mp4", false, repeated("a", 249) + " 2.mp4"},
      {"ASCII, 254 bytes", repeated("b", 254), false, repeated("b", 253) + " 2"},
      {"ASCII, 253 bytes, an extension", repeated("c", 249) + ".txt", false, repeated("c", 249) + " 2.txt"},
      {"2-byte UTF-8, 255 bytes, an extension", repeated("\u00e9", 125) + "x.txt", false,
       repeated("\u00e9", 124) + " 2.txt"},
      {"2-byte UTF-8, 254 bytes", repeated("\u00fc", 127), false, repeated("\u00fc", 126) + " 2"},
      {"3-byte UTF-8, 255 bytes, an extension", repeated("\u20ac", 84) + ".md", false,
       repeated("\u20ac", 83) + " 2.md"},
      {"3-byte UTF-8, 253 bytes", "z" + repeated("\u20ac", 84), false, "z" + repeated("\u20ac", 84) + " 2"},
      {"a folder, 3-byte UTF-8, 255 bytes", repeated("\u20ac", 85), true, repeated("\u20ac", 84) + " 2"},
      {"a folder, 254 bytes", repeated("d", 254), true, repeated("d", 253) + " 2"},
  };
  TempDir dir;
  ScratchMount scratch(dir.path(), "16m");
  OtherDeviceDir shm;
  std::string otherFileSystem = scratch.mounted() ? scratch.path() : shm.path();
  if (!scratch.mounted() && !shm.differsFrom(dir.path())) otherFileSystem.clear();
  struct Run {
    PerformerKind kind;
    std::string into;
  };
  std::vector<Run> runs = {{PerformerKind::copy, dir.file("into")}, {PerformerKind::move, dir.file("into")}};
  if (!otherFileSystem.empty()) {
    runs.push_back({PerformerKind::copy, otherFileSystem + "/into"});
    runs.push_back({PerformerKind::move, otherFileSystem + "/into"});
  }
  const auto make = [](const std::string& path, bool folder, const std::string& text) {
    if (folder) {
      std::filesystem::create_directory(path);
      writeText(path + "/inside", text);
    } else {
      writeText(path, text);
    }
  };
  const auto text = [](const std::string& path, bool folder) { return fileText(folder ? path + "/inside" : path); };
  for (const Run& run : runs) {
    SCOPED_TRACE(performerName(run.kind) + " into " + run.into);
    std::filesystem::remove_all(dir.file("src"));
    std::filesystem::remove_all(run.into);
    dir.makeDir("src");
    std::filesystem::create_directory(run.into);
    std::vector<QByteArray> sources;
    for (const Case& c : cases) {
      ASSERT_TRUE(c.name.size() >= 253 && c.name.size() <= NAME_MAX) << c.what;
      make(dir.file("src/" + c.name), c.folder, std::string("from ") + c.what);
      make(run.into + "/" + c.name, c.folder, "already there");
      sources.push_back(QByteArray::fromStdString(dir.file("src/" + c.name)));
    }
    auto items = operationItems(sources);
    ASSERT_TRUE(performUntilComplete(*makePerformer(run.kind, QByteArray::fromStdString(run.into), quickTimings(),
                                                    nullptr),
                                     items, std::make_shared<RecordingPerformerListener>()));
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      SCOPED_TRACE(c.what);
      ASSERT_TRUE(items[i]->state().isSuccess())
          << items[i]->state().error()->localizedDescription.toStdString();
      EXPECT_NE(items[i]->state().warning(), nullptr);
      EXPECT_LE(c.expected.size(), size_t(NAME_MAX));
      EXPECT_EQ(items[i]->currentURL(), QByteArray::fromStdString(run.into + "/" + c.expected));
      EXPECT_EQ(text(run.into + "/" + c.expected, c.folder), std::string("from ") + c.what);
      EXPECT_EQ(text(run.into + "/" + c.name, c.folder), "already there");
      EXPECT_EQ(std::filesystem::exists(dir.file("src/" + c.name)), run.kind == PerformerKind::copy);
    }
    EXPECT_EQ(entryNames(run.into).size(), 2 * std::size(cases)) << "nothing hidden left";
  }
  if (otherFileSystem.empty()) GTEST_SKIP() << "no second file system: /dev/shm is on the temporary folder's device";
}

// A file written to while it was moved to another file system stays where
// it was with what was written, and its item fails saying so.
TEST(TransferPerformersOnDisk, AFileWrittenWhileMovedStaysAndItsItemSaysWhy) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  writeText(dir.file("busy.log"), "old bytes!");
  auto items = operationItems({QByteArray::fromStdString(dir.file("busy.log"))});
  auto performer = makePerformer(PerformerKind::move, QByteArray::fromStdString(other.path()), quickTimings(),
                                 std::make_shared<RewrittenWhileMoved>());
  auto listener = std::make_shared<RecordingPerformerListener>();
  ASSERT_TRUE(performUntilComplete(*performer, items, listener));

  ASSERT_TRUE(items[0]->state().isFailed());
  EXPECT_EQ(items[0]->state().error()->localizedDescription,
            OperationsErrorsLocalizable::movedItemChangedWhileCopied("busy.log"));
  EXPECT_EQ(fileText(dir.file("busy.log")), "new bytes!");
  EXPECT_TRUE(entryNames(other.path()).empty());
  EXPECT_TRUE(listener->removedPaths().isEmpty());
}

// A full destination is named in the item's error, not the source nor the
// hidden name the copy had; a folder holding a mounted file system says
// that it does and that it was left alone.
TEST(TransferPerformersOnDisk, ErrorsNameTheDestinationOrTheMountedFileSystem) {
  TempDir dir;
  OtherDeviceDir other;
  ScratchMount full(dir.path(), "1m");
  if (!full.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  dir.makeDir("src/big");
  dir.writeFile("src/big/data.bin", 2 * 1024 * 1024);
  dir.makeDir("src/outer/inner");
  ScratchMount inside(dir.file("src/outer/inner"), "1m");
  ASSERT_TRUE(inside.mounted());
  const QByteArray big = QByteArray::fromStdString(dir.file("src/big"));
  const QByteArray outer = QByteArray::fromStdString(dir.file("src/outer"));
  for (const PerformerKind kind : {PerformerKind::copy, PerformerKind::move}) {
    SCOPED_TRACE(performerName(kind));
    auto intoFull = operationItems({big});
    ASSERT_TRUE(performUntilComplete(*makePerformer(kind, QByteArray::fromStdString(full.path()), quickTimings(), nullptr),
                                     intoFull, std::make_shared<RecordingPerformerListener>()));
    ASSERT_TRUE(intoFull[0]->state().isFailed());
    EXPECT_EQ(intoFull[0]->state().error()->code, ENOSPC);
    EXPECT_TRUE(intoFull[0]->state().error()->localizedDescription.startsWith(
        QString::fromStdString(full.path() + "/big/data.bin: ")))
        << intoFull[0]->state().error()->localizedDescription.toStdString();
    EXPECT_TRUE(entryNames(full.path()).empty());

    auto holdingMount = operationItems({outer});
    ASSERT_TRUE(performUntilComplete(*makePerformer(kind, QByteArray::fromStdString(other.path()), quickTimings(), nullptr),
                                     holdingMount, std::make_shared<RecordingPerformerListener>()));
    ASSERT_TRUE(holdingMount[0]->state().isFailed());
    const QString mountPoint = QString::fromStdString(inside.path());
    const QString expected = kind == PerformerKind::copy
                                 ? OperationsErrorsLocalizable::copiedItemHoldsMount("outer", mountPoint)
                                 : OperationsErrorsLocalizable::movedItemHoldsMount("outer", mountPoint);
    EXPECT_EQ(holdingMount[0]->state().error()->localizedDescription.toStdString(), expected.toStdString());
    EXPECT_TRUE(entryNames(other.path()).empty());
  }
  EXPECT_EQ(entryNames(dir.file("src")), (std::vector<std::string>{"big", "outer"}));
}

// A run into a folder first removes the hidden copies a run that was killed
// left there, keeps those of runs still going, and records the folder for
// the sweep at the next start.
TEST(TransferPerformersOnDisk, ARunClearsWhatAKilledRunLeftInItsFolder) {
  for (const PerformerKind kind : {PerformerKind::copy, PerformerKind::move}) {
    SCOPED_TRACE(performerName(kind));
    FreshStandardDefaults defaults;
    TempDir dir;
    dir.makeDir("src");
    dir.makeDir("dest");
    writeText(dir.file("src/file"), "data");
    GoneProcess::make().leavePartialIn(dir.file("dest"));
    const std::string live = TransferTemporary::makeName().toStdString();
    dir.makeDir("dest/" + live);
    writeText(dir.file("dest/" + live + "/partial"), "partial");
    auto items = operationItems({QByteArray::fromStdString(dir.file("src/file"))});
    const QByteArray destination = QByteArray::fromStdString(dir.file("dest"));
    auto performer = makePerformer(kind, destination, quickTimings(), std::make_shared<PlatformOperationFileSystem>());
    auto listener = std::make_shared<RecordingPerformerListener>();
    ASSERT_TRUE(performUntilComplete(*performer, items, listener));

    EXPECT_TRUE(items[0]->state().isSuccess());
    EXPECT_EQ(entryNames(dir.file("dest")), (std::vector<std::string>{live, "file"}));
    EXPECT_EQ(TransferFolders::recorded(), QList<QByteArray>{destination});
  }
}

// A move run's destination stays among the recorded folders however many
// source folders its items come from, so that a start after a kill sweeps
// the hidden copy it left there.
TEST(TransferPerformersOnDisk, AMoveRunsDestinationStaysRecordedPastManySourceFolders) {
  FreshStandardDefaults defaults;
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  std::vector<QByteArray> sources;
  for (int folder = 0; folder < TransferFolders::kLimit + 8; ++folder) {
    const std::string name = "from" + std::to_string(folder);
    dir.makeDir(name);
    writeText(dir.file(name + "/file" + std::to_string(folder)), "data");
    sources.push_back(QByteArray::fromStdString(dir.file(name + "/file" + std::to_string(folder))));
  }
  auto items = operationItems(sources);
  const QByteArray destination = QByteArray::fromStdString(other.path());
  ASSERT_TRUE(performUntilComplete(*makePerformer(PerformerKind::move, destination, quickTimings(), nullptr), items,
                                   std::make_shared<RecordingPerformerListener>()));
  for (const auto& item : items) ASSERT_TRUE(item->state().isSuccess());
  EXPECT_TRUE(TransferFolders::recorded().contains(destination));
}

// A copy, or a move across file systems, whose folders cannot be recorded
// anywhere, because the settings cannot be saved (a file stands where
// their folder should be, or their disk is full, and so is the runtime
// folder's, where a note would go), fails before anything is copied and
// says why: a kill would otherwise leave its hidden copy, or its source
// set aside, out of every sweep. The settings file stays as it was.
TEST(TransferPerformersOnDisk, ARunWhoseFoldersCannotBeRecordedFailsBeforeCopying) {
  enum class Blocked {
    fileForFolder,
    fullDisk
  };
  for (const PerformerKind kind : {PerformerKind::copy, PerformerKind::move})
    for (const Blocked blocked : {Blocked::fileForFolder, Blocked::fullDisk}) {
      SCOPED_TRACE(performerName(kind) + (blocked == Blocked::fullDisk ? ": a full disk" : ": a file where the settings' folder should be"));
      TempDir dir;
      OtherDeviceDir other;
      if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
      std::optional<ScratchMount> settingsDisk;
      std::optional<RuntimeFolder> runtime;
      std::optional<FilledFileSystem> full;
      std::string settingsPath = dir.file("not-a-folder/settings.json");
      if (blocked == Blocked::fileForFolder) {
        writeText(dir.file("not-a-folder"), "a file where the settings' folder would be");
      } else {
        settingsDisk.emplace(dir.path(), "1m");
        if (!settingsDisk->mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs and fill it";
        settingsPath = settingsDisk->path() + "/settings.json";
        runtime.emplace(settingsDisk->path() + "/runtime");
        JsonFileUserDefaults earlier(QString::fromStdString(settingsPath));
        earlier.setValue("PlaySound", false);
        ASSERT_TRUE(earlier.synchronize());
        full.emplace(settingsDisk->path());
      }
      const std::string settingsBefore = fileText(settingsPath);
      const auto previous = UserDefaults::standard();
      UserDefaults::setStandard(std::make_shared<JsonFileUserDefaults>(QString::fromStdString(settingsPath)));
      dir.makeDir("src");
      writeText(dir.file("src/file"), "data");
      auto items = operationItems({QByteArray::fromStdString(dir.file("src/file"))});
      const bool completed =
          performUntilComplete(*makePerformer(kind, QByteArray::fromStdString(other.path()), quickTimings(), nullptr),
                               items, std::make_shared<RecordingPerformerListener>());
      UserDefaults::setStandard(previous);
      ASSERT_TRUE(completed);
      ASSERT_TRUE(items[0]->state().isFailed());
      // The save's own reason ends the text.
      const QString said = items[0]->state().error()->localizedDescription;
      const QString text = kind == PerformerKind::copy
                               ? OperationsErrorsLocalizable::copiedItemFolderUnrecorded("file", QStringLiteral("<why>"))
                               : OperationsErrorsLocalizable::movedItemFoldersUnrecorded("file", QStringLiteral("<why>"));
      EXPECT_TRUE(said.startsWith(text.section("<why>", 0, 0))) << said.toStdString();
      EXPECT_TRUE(said.contains(blocked == Blocked::fullDisk ? qt_error_string(ENOSPC) : QStringLiteral("cannot make its folder")))
          << said.toStdString();
      EXPECT_EQ(entryNames(dir.file("src")), std::vector<std::string>{"file"});
      EXPECT_TRUE(entryNames(other.path()).empty());
      EXPECT_EQ(fileText(settingsPath), settingsBefore);
    }
}

// A move run to another disk while a process that hangs holds the lock of
// the settings, where the run records its folders: the run waits for the
// lock once, not once per item, and each item fails naming the lock, left
// where it was; once the lock is free, a run moves them.
TEST(TransferPerformersOnDisk, AHeldSettingsLockIsWaitedForOnceAndNamedInEachItem) {
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  dir.makeDir("config");
  dir.makeDir("src");
  const QString settingsPath = QString::fromStdString(dir.file("config/settings.json"));
  const QString lockPath = settingsPath + ".lock";
  const auto store = std::make_shared<JsonFileUserDefaults>(settingsPath);
  store->setLockWait(std::chrono::milliseconds(300));
  const auto previous = UserDefaults::standard();
  UserDefaults::setStandard(store);
  std::optional<StoppedLockHolder> holder(std::in_place, lockPath.toStdString());
  ASSERT_TRUE(holder->holds());
  std::vector<QByteArray> sources;
  for (const char* name : {"a", "b", "c"}) {
    writeText(dir.file(std::string("src/") + name), name);
    sources.push_back(QByteArray::fromStdString(dir.file(std::string("src/") + name)));
  }
  const QByteArray destination = QByteArray::fromStdString(other.path());
  auto items = operationItems(sources);
  auto fileSystem = std::make_shared<HookedPlatformFileSystem>();
  // The run gave up on the lock before its first item: a save that waited
  // for it again would wait an hour.
  fileSystem->beforeOperation = [&store](const QByteArray&) { store->setLockWait(std::chrono::hours(1)); };
  auto listener = std::make_shared<RecordingPerformerListener>();
  const bool completed =
      performUntilComplete(*makePerformer(PerformerKind::move, destination, quickTimings(), fileSystem), items, listener);
  if (!completed) {
    holder->release();
    processEventsUntil([&] { return listener->completions() > 0; }, 60000);
  }
  UserDefaults::setStandard(previous);
  ASSERT_TRUE(completed) << "an item waited for the held lock again";
  for (const auto& item : items) {
    ASSERT_TRUE(item->state().isFailed()) << item->path().toStdString();
    const QString said = item->state().error()->localizedDescription;
    const QString text = OperationsErrorsLocalizable::movedItemFoldersUnrecorded(item->name(), QStringLiteral("<why>"));
    EXPECT_TRUE(said.startsWith(text.section("<why>", 0, 0))) << said.toStdString();
    EXPECT_TRUE(said.contains(lockPath)) << said.toStdString();
  }
  EXPECT_EQ(entryNames(dir.file("src")), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(entryNames(other.path()).empty());

  holder.reset();
  UserDefaults::setStandard(store);
  auto again = operationItems(sources);
  const bool movedAgain = performUntilComplete(
      *makePerformer(PerformerKind::move, destination, quickTimings(), std::make_shared<PlatformOperationFileSystem>()),
      again, std::make_shared<RecordingPerformerListener>());
  UserDefaults::setStandard(previous);
  ASSERT_TRUE(movedAgain);
  for (const auto& item : again) EXPECT_TRUE(item->state().isSuccess()) << item->path().toStdString();
  EXPECT_EQ(entryNames(other.path()), (std::vector<std::string>{"a", "b", "c"}));
}

// Hard links between separately chosen items of a run to another file
// system stay one file with several names, as `cp -a` and `mv` keep links
// among their arguments; a move leaves no source behind.
TEST(TransferPerformersOnDisk, HardLinksAmongChosenItemsStayOneFile) {
  struct Case {
    const char* name;
    std::vector<std::string> chosen;  // below src/, in the order chosen
    std::string first, second;  // the two names of the file, below src/ and dest/
  };
  const Case cases[] = {
      {"two links of one file", {"a", "b"}, "a", "b"},
      {"a file, then a folder holding a link to it", {"a", "d"}, "a", "d/l"},
      {"a folder holding a link, then the file", {"d", "a"}, "a", "d/l"},
  };
  for (const PerformerKind kind : {PerformerKind::copy, PerformerKind::move}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(performerName(kind) + ": " + c.name);
      FreshStandardDefaults defaults;
      TempDir dir;
      ScratchMount dest(dir.path(), "1m");
      if (!dest.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
      dir.makeDir("src/d");
      writeText(dir.file("src/" + c.first), "shared data");
      ASSERT_EQ(::link(dir.file("src/" + c.first).c_str(), dir.file("src/" + c.second).c_str()), 0);
      std::vector<QByteArray> sources;
      for (const std::string& name : c.chosen) sources.push_back(QByteArray::fromStdString(dir.file("src/" + name)));
      auto items = operationItems(sources);
      ASSERT_TRUE(performUntilComplete(*makePerformer(kind, QByteArray::fromStdString(dest.path()), quickTimings(), nullptr),
                                       items, std::make_shared<RecordingPerformerListener>()));
      for (const auto& item : items) ASSERT_TRUE(item->state().isSuccess());

      struct stat first {
      }, second{};
      ASSERT_EQ(::lstat((dest.path() + "/" + c.first).c_str(), &first), 0);
      ASSERT_EQ(::lstat((dest.path() + "/" + c.second).c_str(), &second), 0);
      EXPECT_EQ(first.st_ino, second.st_ino);
      EXPECT_EQ(first.st_nlink, 2u);
      EXPECT_EQ(fileText(dest.path() + "/" + c.second), "shared data");
      const bool sourcesStay = kind == PerformerKind::copy;
      EXPECT_EQ(fileText(dir.file("src/" + c.first)), sourcesStay ? "shared data" : "<missing>");
      EXPECT_EQ(fileText(dir.file("src/" + c.second)), sourcesStay ? "shared data" : "<missing>");
      // Nothing of the move (a record, a source aside) stays beside the sources.
      for (const std::string& name : entryNames(dir.file("src"))) EXPECT_NE(name[0], '.') << name;
      if (!sourcesStay) {
        for (const std::string& name : c.chosen) {
          EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir.file("src/" + name)))) << name;
        }
      }
    }
  }
}

// A file written between the items of a copy run is copied anew for the
// later item, not linked to the earlier item's copy of what it held before.
TEST(TransferPerformersOnDisk, ALinkWrittenBetweenItemsIsCopiedAnew) {
  TempDir dir;
  ScratchMount dest(dir.path(), "1m");
  if (!dest.mounted()) GTEST_SKIP() << "needs root to mount a small tmpfs";
  dir.makeDir("src");
  writeText(dir.file("src/a"), "first words");
  ASSERT_EQ(::link(dir.file("src/a").c_str(), dir.file("src/b").c_str()), 0);
  auto fileSystem = std::make_shared<HookedPlatformFileSystem>();
  fileSystem->beforeOperation = [&](const QByteArray& source) {
    if (source.endsWith("/b")) writeText(dir.file("src/b"), "later words");
  };
  auto items = operationItems({QByteArray::fromStdString(dir.file("src/a")), QByteArray::fromStdString(dir.file("src/b"))});
  ASSERT_TRUE(performUntilComplete(*makePerformer(PerformerKind::copy, QByteArray::fromStdString(dest.path()),
                                                  quickTimings(), fileSystem),
                                   items, std::make_shared<RecordingPerformerListener>()));
  for (const auto& item : items) ASSERT_TRUE(item->state().isSuccess());
  EXPECT_EQ(fileText(dest.path() + "/a"), "first words");
  EXPECT_EQ(fileText(dest.path() + "/b"), "later words");
}

// A move killed with its copy in place, before its source was marked
// moved, is finished whichever of its folders is swept first: a run into
// its destination sweeps that folder with the other recorded folders as
// partners and keeps the copy's record while the source lies aside, and
// the sweep of the source's folder then removes the source.
TEST(TransferPerformersOnDisk, ARunIntoTheFolderOfAKilledMovesCopyLetsTheMoveFinish) {
  FreshStandardDefaults defaults;
  TempDir dir;
  OtherDeviceDir other;
  if (!other.differsFrom(dir.path())) GTEST_SKIP() << "/dev/shm is on the temporary folder's device";
  dir.makeDir("src");
  writeText(dir.file("src/item"), "moved");
  writeText(dir.file("src/next"), "copied");
  const QByteArray sourceFolder = QByteArray::fromStdString(dir.file("src"));
  const QByteArray destination = QByteArray::fromStdString(other.path());
  // What the killed move recorded (its own store was the child's).
  ASSERT_TRUE(TransferFolders::remember({destination, sourceFolder}));
  const pid_t child = fork();
  if (child == 0) {
    ItemMover::moveItem(QByteArray::fromStdString(dir.file("src/item")), QByteArray::fromStdString(other.file("item")),
                        [](ItemMover::Step step, const QByteArray&) {
                          if (step == ItemMover::Step::inPlace) raise(SIGKILL);
                        });
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  auto items = operationItems({QByteArray::fromStdString(dir.file("src/next"))});
  ASSERT_TRUE(performUntilComplete(*makePerformer(PerformerKind::copy, destination, quickTimings(), nullptr), items,
                                   std::make_shared<RecordingPerformerListener>()));
  TransferTemporary::sweep(sourceFolder, TransferFolders::recorded());
  EXPECT_EQ(entryNames(dir.file("src")), std::vector<std::string>{"next"});
  EXPECT_EQ(entryNames(other.path()), (std::vector<std::string>{"item", "next"}));
  EXPECT_EQ(fileText(other.file("item")), "moved");
}
