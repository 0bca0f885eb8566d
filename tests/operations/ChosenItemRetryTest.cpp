// The retry as root acts only on the objects the user chose, and the review
// list tells honestly why an item it left is still there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <utility>

#include "FakeSudo.h"
#include "HeadlessScan.h"
#include "OperationsModelDoubles.h"
#include "PerformerFixture.h"
#include "RootLoopRemoverFixture.h"
#include "ScratchMount.h"
#include "SyscallPause.h"
#include "Unprivileged.h"
#include "operations/ChosenItemError.h"
#include "operations/FinderRemoverPermanent.h"
#include "operations/FinderRemoverToTrash.h"
#include "operations/OperationsErrorsLocalizable.h"
#include "operations/RootFileRemoveItem.h"
#include "operations/UnifiedRemoveErrorInfo.h"
#include "operations/WarningMessage.h"
#include "rootfiles/ChosenEntry.h"
#include "runtime/MainThread.h"
#include "tasks/AdminAuthorizationError.h"
#include "tasks/BashTaskStartBehaviour.h"
#include "tasks/FileSystemError.h"
#include "tasks/ShellPathUtil.h"
#include "tasks/standins/StandInText.h"
#include "trash/FreedesktopTrash.h"

namespace {

using namespace TrashFixture;

// Another local user, who owns a folder in a shared sticky folder: a scratch
// uid no account and no other test shares.
constexpr uid_t kOtherUser = 64996;
// A third local user, whose folder lies in the other user's drop box.
constexpr uid_t kThirdUser = 64995;

// Stands in for the root shell loop: keeps the text of every script it is
// handed and answers each with `answer`, running nothing.
class AnsweringRootStart : public BashTaskStartBehaviour {
 public:
  void start(const BashTaskStartInvocation& invocation) override {
    scripts.append(invocation.parameters.scriptText);
    if (whileRunning) std::exchange(whileRunning, nullptr)();
    MainThread::dispatchAsync([handler = invocation.resultHandler, done = invocation.executionCompletion,
                               answer = answer] {
      if (handler) handler(answer);
      if (done) done();
    });
  }
  BashTaskExecutionResult answer{true, false, std::nullopt};
  QList<QByteArray> scripts;
  // Done once, as root's task would, before the answer.
  std::function<void()> whileRunning;
};

// The removers' environment over the answering start.
FinderRemoverEnvironment answeringEnvironment(const std::shared_ptr<AnsweringRootStart>& start) {
  FinderRemoverEnvironment environment;
  auto maker = [start]() -> std::shared_ptr<BashTaskStartBehaviour> { return start; };
  environment.tasksManager = BashTasksManager::create({maker, maker});
  environment.bringPasswordPromptForward = [] { return false; };
  environment.passwordPromptCheckInterval = std::chrono::milliseconds(1);
  return environment;
}

enum class RetryKind {
  toTrash,
  permanently
};

// The first attempt's refusal, which the review list shows unless the retry
// has something truer to say.
Error firstRefusalOf(const QByteArray& path) { return FileSystemError::fromErrno(EACCES, QFile::decodeName(path)); }
// What the item shows when root's stage left it for `why`: that reason,
// carrying what the user's own attempt met.
Error leftByRetry(const Error& why, const QByteArray& path) {
  return UnifiedRemoveErrorInfo::retryErrorAfter(why, firstRefusalOf(path));
}

class ChosenItemRetry : public testing::Test {
 protected:
  QByteArray at(const QByteArray& name) const { return QByteArray::fromStdString(dir.file(name.toStdString())); }

  // The user chooses the item at `path`: the review begins.
  static std::shared_ptr<OperationItem> choose(const QByteArray& path) { return operationItem(path); }
  // The Trash refused the item; the retry takes it as it is then.
  static std::shared_ptr<RootFileRemoveItem> refused(const std::shared_ptr<OperationItem>& item) {
    item->setResult(OperationResult::failed(firstRefusalOf(item->path())), std::nullopt);
    return std::make_shared<RootFileRemoveItem>(item, UnifiedRemoveErrorInfo::create(item));
  }

  // Runs one remover of `kind` over `items` to its end.
  std::shared_ptr<FinderRemover> runRetry(RetryKind kind, const std::vector<std::shared_ptr<FinderRemoverItem>>& items) {
    listener = std::make_shared<RecordingRemoverListener>();
    std::shared_ptr<FinderRemover> remover;
    if (kind == RetryKind::toTrash) {
      remover = std::make_shared<FinderRemoverToTrash>(listener, std::weak_ptr<AppleScriptsManager2Delegate>(),
                                                       answeringEnvironment(start));
    } else {
      remover = std::make_shared<FinderRemoverPermanent>(listener, std::weak_ptr<AppleScriptsManager2Delegate>(),
                                                         answeringEnvironment(start));
    }
    remover->add(items);
    EXPECT_TRUE(remover->start());
    EXPECT_TRUE(processEventsUntil([this] { return listener->finished(); }));
    return remover;
  }

  static const char* kindName(RetryKind kind) { return kind == RetryKind::toTrash ? "to the Trash" : "for good"; }
  // The error the review list shows for the item, if any.
  static std::optional<Error> shownError(const OperationItem& item) {
    const OperationResult state = item.state();
    if (const Error* error = state.error()) return *error;
    return std::nullopt;
  }

  void SetUp() override { savedDataHome_ = qgetenv("XDG_DATA_HOME"); }
  // A test may have made the answering start the application's, set a Trash
  // of its own or left a file locked.
  void TearDown() override {
    FinderRemoverEnvironment::setStandard({});
    qputenv("XDG_DATA_HOME", savedDataHome_);
    clearFlagsBelow(at(""));
  }

  TempDir dir;
  std::shared_ptr<AnsweringRootStart> start = std::make_shared<AnsweringRootStart>();
  std::shared_ptr<RecordingRemoverListener> listener;

 private:
  QByteArray savedDataHome_;
};

// What happens at the path between the choice and the retry decides whether
// root is handed the item: only the object chosen is; anything else standing
// there is not, and the item says so instead of repeating the refusal.
TEST_F(ChosenItemRetry, RootIsHandedOnlyTheObjectTheUserChose) {
  struct Case {
    const char* name;
    // Makes the entry the user will choose at `path`, and whatever happens
    // between the scan and the choice.
    std::function<void(const QByteArray& path)> beforeChoice;
    // What happens there after the choice.
    std::function<void(const QByteArray& path)> afterChoice;
    bool handed;
    // Why an item not handed stays, when it is not that it is no longer
    // the one chosen.
    std::optional<Error> leftBecause = std::nullopt;
    bool needsOtherUser = false;
  };
  const auto aFile = [](const QByteArray& path) { writeFile(path, "chosen"); };
  // Another user owns the item's folder in a shared sticky folder; after the
  // scan, before the review begins, they swap it for a link of theirs to a
  // folder of root's holding that name.
  const auto swappedBeforeReview = [this](const QByteArray& path) {
    const QByteArray folder = path.left(path.lastIndexOf('/'));
    const QByteArray system = folder + ".system";
    ASSERT_EQ(::chmod(at("").constData(), 01777), 0);
    writeFile(path, "scanned");
    chownTree(folder, kOtherUser, kOtherUser);
    makeFolder(system);
    writeFile(system + path.mid(path.lastIndexOf('/')), "root's");
    const std::string swapped = runAsUser(kOtherUser, kOtherUser, [&] {
      const bool done = ::rename(folder.constData(), (folder + ".old").constData()) == 0 &&
                        ::symlink(system.constData(), folder.constData()) == 0;
      return std::string(done ? "swapped" : std::strerror(errno));
    });
    ASSERT_EQ(swapped, "swapped");
  };
  const std::vector<Case> cases = {
      {"untouched", aFile, [](const QByteArray&) {}, true},
      {"rewritten in place", aFile, [](const QByteArray& path) { writeFile(path, "rewritten"); }, true},
      {"replaced by another file", aFile,
       [](const QByteArray& path) {
         writeFile(path + ".new", "not chosen");
         ASSERT_EQ(::rename((path + ".new").constData(), path.constData()), 0);
       },
       false},
      {"its folder swapped for a link to a folder holding that name", aFile,
       [](const QByteArray& path) {
         const QByteArray folder = path.left(path.lastIndexOf('/'));
         ASSERT_EQ(::rename(folder.constData(), (folder + ".old").constData()), 0);
         makeFolder(folder + ".elsewhere");
         writeFile(folder + ".elsewhere" + path.mid(path.lastIndexOf('/')), "not chosen");
         makeLink(folder + ".elsewhere", folder);
       },
       false},
      {"nothing there when chosen, a file now", [](const QByteArray&) {}, aFile, false},
      {"its folder swapped for another user's link after the scan, before Review", swappedBeforeReview,
       [](const QByteArray&) {}, false, ChosenItemError::throughForeignLink(), true},
  };
  for (const RetryKind kind : {RetryKind::toTrash, RetryKind::permanently}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kindName(kind)) + ", " + c.name);
      if (c.needsOtherUser && ::getuid() != 0) {
        std::cout << "[  SKIPPED ] needs root to act as another user: " << c.name << std::endl;
        continue;
      }
      const QByteArray folder = at(QByteArray("case ") + QByteArray::number(int(kind)) + c.name);
      makeFolder(folder);
      const QByteArray path = folder + "/it's \"the\" item";
      c.beforeChoice(path);
      const auto chosen = choose(path);
      c.afterChoice(path);
      const auto item = refused(chosen);
      start->scripts.clear();
      runRetry(kind, {item});

      // Nothing left for root: no task, so no password is asked.
      ASSERT_EQ(start->scripts.size(), c.handed ? 1 : 0);
      if (c.handed) {
        const QByteArray script = start->scripts.front();
        EXPECT_TRUE(script.contains(ShellPathUtil::shelled(path))) << script.constData();
        EXPECT_TRUE(script.contains(ShellPathUtil::shelled(chosen->chosenIdentity()->text())));
      }
      EXPECT_TRUE(listener->removed.empty());
      // The answering loop runs nothing and says nothing of the item.
      EXPECT_EQ(shownError(*chosen),
                leftByRetry(c.handed ? ChosenItemError::noAnswerFromRoot(path)
                                     : c.leftBecause.value_or(ChosenItemError::changedSinceScan(path, true)),
                            path));
    }
  }
  EXPECT_EQ(ChosenItemError::changedSinceScan("/a/it's", false).localizedDescription,
            QStringLiteral("\"it's\" changed since the scan, so it was left where it was.\n"
                           "Scan again to see what is there now."));
  EXPECT_EQ(ChosenItemError::throughForeignLink().localizedDescription,
            QStringLiteral("The item's path goes through a link another user owns."));
}

// The item named `name` in the scanned folder `scan`, made into an
// operation item as the review does.
std::shared_ptr<OperationItem> reviewed(const HeadlessScan& scan, std::string_view name) {
  for (FileSystemItem* child : scan.root->childrenArray()) {
    if (child->relativePathBytes() == name) {
      return std::make_shared<OperationItem>(ItemRef(scan.root->owningTree()->shared_from_this(), child),
                                             std::weak_ptr<CollectionAccessProtocol>());
    }
  }
  ADD_FAILURE() << "the scan has no " << name;
  return nullptr;
}

// Another user owns a drop box (a sticky folder anyone may write in) holding
// a file of hers the user's scan listed, and a third user's folder. After
// the scan, without any race, she exchanges the two names. The user reviews
// and trashes "her file": the object at its path is no longer the one the
// scan read, so the review shows it refused, the Trash does not take it and
// root is never handed the third user's folder.
TEST_F(ChosenItemRetry, AnotherUsersExchangeInHerDropBoxAfterTheScanIsRefused) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as other users";
  ASSERT_EQ(::chmod(at("").constData(), 0755), 0);
  const QByteArray drop = at("drop");
  ASSERT_TRUE(makeDropBox(drop, kOtherUser, kThirdUser));
  const HeadlessScan scan = scanHeadless(drop);

  const std::string exchanged = runAsUser(kOtherUser, kOtherUser, [&] {
    const bool done = ::renameat2(AT_FDCWD, (drop + "/her file").constData(), AT_FDCWD, (drop + "/theirs").constData(),
                                  RENAME_EXCHANGE) == 0;
    return std::string(done ? "exchanged" : std::strerror(errno));
  });
  ASSERT_EQ(exchanged, "exchanged");
  const auto item = reviewed(scan, "her file");
  ASSERT_TRUE(item);

  EXPECT_EQ(shownError(*item), ChosenItemError::changedSinceScan(drop + "/her file", true)) << "refused at the review";
  EXPECT_FALSE(item->chosenIdentity().has_value());
  qputenv("XDG_DATA_HOME", at("data"));
  auto performer = RemovePerformer::create(at("data/Trash"), quickTimings());
  auto performerListener = std::make_shared<RecordingPerformerListener>();
  FinderRemoverEnvironment::setStandard(answeringEnvironment(start));
  ASSERT_TRUE(performUntilComplete(*performer, {item}, performerListener));
  EXPECT_EQ(shownError(*item), ChosenItemError::changedSinceScan(drop + "/her file", true)) << "refused at the run";
  runRetry(RetryKind::toTrash, {refused(item)});
  EXPECT_TRUE(start->scripts.empty()) << "root is handed nothing";
  EXPECT_EQ(ownerOf(drop + "/her file/private"), (Owner{kThirdUser, kThirdUser}));
  EXPECT_EQ(contentOf(drop + "/her file/private"), "the third user's");
}

// A process of the user renames the scanned ~/cache aside after the scan
// and puts its own link to a folder of root's, which holds root's 0600
// "secret", in its place. The user reviews ~/cache/secret: the path now
// leads, through the user's own link, to another object than the scanned
// one, so the review refuses it and records no object for root.
TEST_F(ChosenItemRetry, TheUsersLinkPutInPlaceOfAScannedFolderIsRefused) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  ASSERT_EQ(::chmod(at("").constData(), 0755), 0);
  const QByteArray home = at("home");
  makeFolder(home);
  makeFolder(home + "/cache");
  writeFile(home + "/cache/secret", "the user's");
  chownTree(home, kNobody, kNogroup);
  makeFolder(at("roots"));
  writeFile(at("roots/secret"), "root's");
  ASSERT_EQ(::chmod(at("roots/secret").constData(), 0600), 0);
  const HeadlessScan scan = scanHeadless(home + "/cache");

  const std::string verdict = runAsUser(kNobody, kNogroup, [&] {
    if (::rename((home + "/cache").constData(), (home + "/cache.aside").constData()) != 0 ||
        ::symlink(at("roots").constData(), (home + "/cache").constData()) != 0) {
      return std::string("not swapped: ") + std::strerror(errno);
    }
    const auto item = reviewed(scan, "secret");
    const std::optional<Error> shown = shownError(*item);
    if (item->chosenIdentity()) return std::string("root may act on ") + item->chosenIdentity()->text().constData();
    return shown ? shown->localizedDescription.toStdString() : std::string("not refused");
  });

  EXPECT_EQ(verdict, ChosenItemError::changedSinceScan(home + "/cache/secret", true).localizedDescription.toStdString());
  EXPECT_EQ(ownerOf(at("roots/secret")), (Owner{0, 0}));
}

// A retry that never ran because the password was cancelled or refused
// three times, or because root could not be used safely, says so on every
// item it was handed and left; a retry that did not run for a reason it does
// not give leaves the first attempt's error; one that ran but whose helper
// said nothing of the item says that. An item root was never handed keeps
// its own reason.
TEST_F(ChosenItemRetry, AnUnrunRetryShowsWhyOnTheItemsItLeft) {
  struct Case {
    const char* name;
    BashTaskExecutionResult answer;
    std::optional<Error> shown;  // none: the first attempt's refusal
    bool noAnswer = false;  // shows that root's helper said nothing of it
  };
  const Error rootUnavailable =
      AdminAuthorizationError::rootUnavailable(QStringLiteral("\u201C/opt/x\u201D belongs to another user (uid 7)."));
  const std::vector<Case> cases = {
      {"cancelled", {false, false, QList<Error>{AdminAuthorizationError::cancelled()}}, AdminAuthorizationError::cancelled()},
      {"authentication failed", {false, false, QList<Error>{AdminAuthorizationError::authenticationFailed()}}, AdminAuthorizationError::authenticationFailed()},
      {"root unavailable", {false, false, QList<Error>{rootUnavailable}}, rootUnavailable},
      {"ran and left the item", {true, false, std::nullopt}, std::nullopt, true},
      {"not run, for no reason given", {false, false, std::nullopt}, std::nullopt},
  };
  for (const RetryKind kind : {RetryKind::toTrash, RetryKind::permanently}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(kindName(kind)) + ", " + c.name);
      const QByteArray folder = at(QByteArray("case ") + QByteArray::number(int(kind)) + c.name);
      makeFolder(folder);
      writeFile(folder + "/kept");
      writeFile(folder + "/replaced");
      const auto kept = choose(folder + "/kept");
      const auto replaced = choose(folder + "/replaced");
      writeFile(folder + "/spare", "not chosen");
      ASSERT_EQ(::rename((folder + "/spare").constData(), (folder + "/replaced").constData()), 0);
      start->answer = c.answer;
      runRetry(kind, {refused(kept), refused(replaced)});

      const std::vector<std::string> ranEvents{"removed", "finished"};
      const std::vector<std::string> unrunEvents{"not allowed", "removed", "finished"};
      EXPECT_EQ(listener->events, c.answer.taskPerformed ? ranEvents : unrunEvents);
      const std::optional<Error> shown = c.noAnswer ? ChosenItemError::noAnswerFromRoot(kept->path()) : c.shown;
      EXPECT_EQ(shownError(*kept), shown ? leftByRetry(*shown, kept->path()) : firstRefusalOf(kept->path()));
      EXPECT_EQ(shownError(*replaced), leftByRetry(ChosenItemError::changedSinceScan(replaced->path(), true), replaced->path()));
    }
  }
  EXPECT_EQ(AdminAuthorizationError::cancelled().localizedDescription, QStringLiteral("Cancelled"));
  EXPECT_EQ(AdminAuthorizationError::authenticationFailed().localizedDescription,
            QStringLiteral("Authentication failed"));
  EXPECT_EQ(rootUnavailable.localizedDescription,
            QStringLiteral("Administrator rights cannot be used: \u201C/opt/x\u201D belongs to another user (uid 7)."));
}

// An item counts removed only when root's helper said so and the object is
// where it said: the helper's refusal reaches the item in its own words,
// and an object that merely left its path, or is not where the helper said
// it put it, is not taken for done.
TEST_F(ChosenItemRetry, OnlyWhatRootsHelperSaidItDidAndIsWhereItSaidCountsRemoved) {
  struct Case {
    const char* name;
    RetryKind kind;
    // Done at the path before the answer, with `elsewhere` a spare path.
    std::function<void(const QByteArray& path, const QByteArray& elsewhere)> change;
    // The helper's line, "%p" standing for the path and "%e" for `elsewhere`.
    QByteArray line;
    bool removed;
    std::function<Error(const QByteArray& path)> shown = nullptr;
    // What the item's row remarks once it is done.
    std::optional<WarningMessage> remark = std::nullopt;
  };
  const auto moveAway = [](const QByteArray& path, const QByteArray& elsewhere) {
    ASSERT_EQ(::rename(path.constData(), elsewhere.constData()), 0);
  };
  const auto untouched = [](const QByteArray&, const QByteArray&) {};
  const std::vector<Case> cases = {
      {"trashed, and there", RetryKind::toTrash, moveAway, "trashed\t%p\t%e\n", true},
      {"trashed, and there, though not all of it is the user's", RetryKind::toTrash, moveAway,
       "trashed\t%p\t%e\t1 entry in it is still another user's: %e/x (Operation not permitted)\n", true, nullptr,
       WarningMessage{QStringLiteral("In the Trash, not all of it yours yet"),
                      QStringLiteral("\"it's\tab\x01\" is in the Trash, but not all of it could be given to you: 1 entry in "
                                     "it is still another user's: %e/x (Operation not permitted). Until it is, you "
                                     "cannot remove that part from the Trash. The administrator's helper gives it to "
                                     "you when you try again, or the next time it moves something into this Trash, if "
                                     "it can then; what the scan did not see as it is now stays its owner's.")}},
      {"trashed, and there, holding what the user cannot remove", RetryKind::toTrash, moveAway,
       "trashed\t%p\t%e\t\t1 entry in it you cannot remove: %e/x\n", true, nullptr,
       WarningMessage{QStringLiteral("In the Trash, not all of it removable by you"),
                      QStringLiteral("\"it's\tab\x01\" is in the Trash, with 1 entry in it you cannot remove: "
                                     "%e/x. Emptying the Trash leaves that part there: what other users own stays "
                                     "theirs, and only they or the administrator can remove it.")}},
      {"trashed, and there, not all of it the user's nor removable by her", RetryKind::toTrash, moveAway,
       "trashed\t%p\t%e\t1 entry in it is still another user's: %e/x (Operation not permitted)\t2 entries in it you "
       "cannot remove, the first: %e/y\n",
       true, nullptr,
       WarningMessage{QStringLiteral("In the Trash, not all of it yours yet"),
                      QStringLiteral("\"it's\tab\x01\" is in the Trash, but not all of it could be given to you: 1 entry in "
                                     "it is still another user's: %e/x (Operation not permitted); 2 entries in it you "
                                     "cannot remove, the first: %e/y. Until it is, you cannot remove that part from the "
                                     "Trash. The administrator's helper gives it to you when you try again, or the next "
                                     "time it moves something into this Trash, if it can then; what the scan did not "
                                     "see as it is now stays its owner's.")}},
      {"trashed, and there, part of it its owner's for good, which she can remove", RetryKind::toTrash, moveAway,
       "trashed\t%p\t%e\t\t\t1 entry in it stays its owner's, the scan not having seen it as it is now: %e/x\n", true,
       nullptr,
       WarningMessage{QStringLiteral("In the Trash, part of it still another user's"),
                      QStringLiteral("\"it's\tab\x01\" is in the Trash: 1 entry in it stays its owner's, the scan not "
                                     "having seen it as it is now: %e/x. That part keeps its owner, since only what the "
                                     "scan saw, as it saw it, is given to you. You can still remove it from the Trash: "
                                     "the folders that hold it are yours.")}},
      {"trashed, and there, part of it its owner's for good, which she cannot remove", RetryKind::toTrash, moveAway,
       "trashed\t%p\t%e\t\t1 entry in it you cannot remove: %e/x\t1 entry in it stays its owner's, the scan not "
       "having seen it as it is now: %e/x\n",
       true, nullptr,
       WarningMessage{QStringLiteral("In the Trash, not all of it removable by you"),
                      QStringLiteral("\"it's\tab\x01\" is in the Trash, with 1 entry in it you cannot remove: %e/x; 1 "
                                     "entry in it stays its owner's, the scan not having seen it as it is now: %e/x. "
                                     "Emptying the Trash leaves that part there: what other users own stays theirs, "
                                     "and only they or the administrator can remove it.")}},
      {"trashed, and not there", RetryKind::toTrash, untouched, "trashed\t%p\t%e\n", false,
       [](const QByteArray& path) { return ChosenItemError::notWhereRootSaid(path); }},
      {"gone from its path, nothing said", RetryKind::toTrash, moveAway, "", false,
       [](const QByteArray& path) { return ChosenItemError::noAnswerFromRoot(path); }},
      {"refused, gone from its path all the same", RetryKind::toTrash, moveAway,
       "refused\t%p\tis no longer the item that was chosen\n", false,
       [](const QByteArray& path) {
         return ChosenItemError::refusedByRoot(path, "is no longer the item that was chosen");
       }},
      {"removed, and gone", RetryKind::permanently, moveAway, "removed\t%p\n", true},
      {"removed, yet still there", RetryKind::permanently, untouched, "removed\t%p\n", false,
       [](const QByteArray& path) { return ChosenItemError::notWhereRootSaid(path); }},
      {"only part of it removed, what stays gone back", RetryKind::permanently, untouched,
       "partly-removed\t%p\tonly part of it was removed: Operation not permitted (%p/x)\n", false,
       [](const QByteArray& path) {
         return ChosenItemError::refusedByRoot(
             path, "only part of it was removed: Operation not permitted (" + path + "/x)");
       }},
      {"refused for good, with a put-back note", RetryKind::permanently, untouched,
       "refused\t%p\tOperation not permitted (what root had set aside went back as /x/it 1, its name being taken)\n",
       false, [](const QByteArray& path) {
         return ChosenItemError::refusedByRoot(
             path, "Operation not permitted (what root had set aside went back as /x/it 1, its name being taken)");
       }},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray folder = at("case " + QByteArray::number(++index));
    makeFolder(folder);
    // A name the helper writes escaped on its line.
    const QByteArray path = folder + "/it's\tab\x01";
    const QByteArray elsewhere = folder + "/elsewhere";
    writeFile(path, "chosen");
    const auto chosen = choose(path);
    const auto item = refused(chosen);
    start->whileRunning = [&c, path, elsewhere] { c.change(path, elsewhere); };
    QByteArray line = c.line;
    line.replace("%p", QByteArray::fromStdString(StandInText::printable(path.toStdString(), true)))
        .replace("%e", elsewhere);
    start->answer = BashTaskExecutionResult(true, false, std::nullopt);
    start->answer.output = "trevant-trash: an explanation on standard error\n" + line;
    runRetry(c.kind, {item});

    EXPECT_EQ(listener->removed.size(), c.removed ? 1u : 0u);
    if (c.removed) {
      EXPECT_EQ(shownError(*chosen), firstRefusalOf(path)) << "the run's end, not the retry, sets a success";
      if (c.kind == RetryKind::toTrash) {
        EXPECT_EQ(item->errorInfo()->newPath(), elsewhere);
      }
      std::optional<WarningMessage> remark = c.remark;
      if (remark) remark->message.replace(QLatin1String("%e"), QString::fromUtf8(elsewhere));
      EXPECT_EQ(item->errorInfo()->remark(), remark);
      // Only what the handover left may a later run give: what stays
      // another's for good asks for no Retry.
      EXPECT_EQ(item->errorInfo()->handOverUnfinished(), c.line.contains("still another user's"));
    } else {
      EXPECT_EQ(shownError(*chosen), leftByRetry(c.shown(path), path));
    }
  }
  EXPECT_EQ(ChosenItemError::refusedByRoot("/a/it", "is no longer the item that was chosen").localizedDescription,
            QStringLiteral("\"it\": is no longer the item that was chosen"));
}

// Through the real root loop, as other users act: root's own refusal
// reaches the item's row in its words, not the user's first "Permission
// denied", and the item is not counted removed, although the object the
// user chose is no longer at its path.
TEST_F(ChosenItemRetry, RootsRefusalReachesTheRowInItsOwnWords) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as other users";
  FakeSudo sudo(RootLoopRemoverFixture::kPassword);
  struct Case {
    const char* name;
    // Makes the item, and what other users do before the retry and while
    // its password is asked; answers the item's path and root's reason.
    std::function<std::pair<QByteArray, QByteArray>(RootLoopRemoverFixture& loop, std::function<void()>& meanwhile)>
        plant;
  };
  std::unique_ptr<ScratchMount> mount;
  const std::vector<Case> cases = {
      {"her file exchanged for a third user's folder while the password is asked",
       [](RootLoopRemoverFixture& loop, std::function<void()>& meanwhile) {
         const QByteArray drop = loop.file("drop");
         EXPECT_TRUE(makeDropBox(drop, kOtherUser, kThirdUser));
         meanwhile = [drop] {
           const std::string exchanged = runAsUser(kOtherUser, kOtherUser, [&] {
             const bool done = ::renameat2(AT_FDCWD, (drop + "/her file").constData(), AT_FDCWD,
                                           (drop + "/theirs").constData(), RENAME_EXCHANGE) == 0;
             return std::string(done ? "exchanged" : std::strerror(errno));
           });
           EXPECT_EQ(exchanged, "exchanged");
         };
         return std::pair<QByteArray, QByteArray>(drop + "/her file", ChosenEntry::kNotChosenText);
       }},
      {"a volume's .Trash-<uid> made by another user",
       [&mount](RootLoopRemoverFixture& loop, std::function<void()>&) {
         QByteArray parent = loop.file("");
         while (parent.endsWith('/')) parent.chop(1);
         mount = std::make_unique<ScratchMount>(parent.toStdString(), "1m");
         const QByteArray top = QByteArray::fromStdString(mount->path());
         EXPECT_EQ(::chmod(top.constData(), 0755), 0);
         writeFile(top + "/item", "nobody's");
         chownTree(top + "/item", kNobody, kNogroup);
         const QByteArray trash = top + "/.Trash-" + QByteArray::number(kNobody);
         makeFolder(trash);
         chownTree(trash, kOtherUser, kOtherUser);
         EXPECT_EQ(::chmod(trash.constData(), 0700), 0);
         return std::pair<QByteArray, QByteArray>(top + "/item", QByteArray(std::strerror(EACCES)) + " (" + trash + ")");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RootLoopRemoverFixture loop(sudo.program());
    std::function<void()> meanwhile;
    const auto [path, reason] = c.plant(loop, meanwhile);
    if (mount && !mount->mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    loop.whilePromptShown = meanwhile;
    const auto chosen = choose(path);
    const auto item = refused(chosen);
    listener = std::make_shared<RecordingRemoverListener>();
    auto remover =
        std::make_shared<FinderRemoverToTrash>(listener, std::weak_ptr<AppleScriptsManager2Delegate>(), loop.environment());
    remover->add(std::shared_ptr<FinderRemoverItem>(item));
    ASSERT_TRUE(remover->start());
    ASSERT_TRUE(processEventsUntil([this] { return listener->finished(); }, RootLoopRemoverFixture::kWaitMs));

    EXPECT_TRUE(listener->removed.empty()) << "not counted removed";
    EXPECT_EQ(shownError(*chosen), leftByRetry(ChosenItemError::refusedByRoot(path, reason), path));
    const QString description = UnifiedRemoveErrorInfo::failureDescription(*shownError(*chosen));
    EXPECT_NE(description.indexOf(QString::fromUtf8(reason)), -1) << description.toStdString();
    EXPECT_TRUE(namesIn(loop.file("home/Trash/files")).empty());
    mount.reset();
  }
}

// The whole road the review list reads: the Trash refuses a locked file, the
// retry as root is cancelled, its password refused or root found unusable,
// and the run ends with the item failed for that reason, not for the
// refusal.
TEST_F(ChosenItemRetry, TheReviewListShowsWhyTheRetryDidNotRun) {
  if (!flagsWork(at(""))) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  qputenv("XDG_DATA_HOME", at("data"));
  FinderRemoverEnvironment::setStandard(answeringEnvironment(start));
  for (const Error& why :
       {AdminAuthorizationError::cancelled(), AdminAuthorizationError::authenticationFailed(),
        AdminAuthorizationError::rootUnavailable(QStringLiteral("\u201C/opt/x\u201D can be changed by other users."))}) {
    SCOPED_TRACE(why.localizedDescription.toStdString());
    const QByteArray path = at("locked " + QByteArray::number(why.code));
    writeFile(path);
    ASSERT_EQ(FileImmutability::write(path, {true, false}), 0);
    start->answer = BashTaskExecutionResult(false, false, QList<Error>{why});
    auto items = operationItems({path});
    auto performer = RemovePerformer::create(at("data/Trash"), quickTimings());
    auto performerListener = std::make_shared<RecordingPerformerListener>();

    ASSERT_TRUE(performUntilComplete(*performer, items, performerListener));
    const OperationResult state = items[0]->state();
    ASSERT_TRUE(state.isFailed());
    EXPECT_EQ(state.error()->domain, why.domain);
    EXPECT_EQ(state.error()->code, why.code);
    // The review says what the user's own attempt met, then the retry.
    const QStringList lines = UnifiedRemoveErrorInfo::failureDescription(*state.error()).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Your own attempt: "))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QString::fromLocal8Bit(std::strerror(EPERM)))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Retry as administrator: ") + why.localizedDescription);
    EXPECT_TRUE(entryExists(path));
    EXPECT_FALSE(performerListener->removedPaths().contains(path));
  }
}

// Whether `call` is the rename that moves an entry to the name `to`.
bool renamesEntryTo(const SyscallPause::Call& call, const char* to) {
  return call.number == SYS_renameat2 && call.result == 0 && call.text(call.arguments[3]) == to;
}

// A locked file of nobody's is refused by the Trash and handed to root, whose
// helper is killed right after it took the file aside into a folder of its
// own: the run says the helper stopped before it said anything. The review's
// Retry then finds nothing at the file's path, yet does not take it for
// gone: root is handed it again, finishes its killed helper's work in that
// folder first, which puts the file back, and puts it in the Trash; it
// counts as done by root's word and because it is there.
TEST_F(ChosenItemRetry, AnItemRootsKilledHelperSetAsideCountsOnRetryOnlyByRootsWord) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act for another user";
  FakeSudo sudo(RootLoopRemoverFixture::kPassword);
  RootLoopRemoverFixture loop(sudo.program());
  if (!flagsWork(loop.file(""))) GTEST_SKIP() << "the temporary folder's file system keeps no immutable flag";
  const QByteArray folder = loop.file("folder");
  const QByteArray path = folder + "/item";
  makeFolder(folder);
  writeFile(path, "chosen");
  chownTree(folder, kNobody, kNogroup);
  ASSERT_EQ(FileImmutability::write(path, {true, false}), 0);
  const FileIdentity chosen = FileIdentity::of(path).value();
  qputenv("XDG_DATA_HOME", loop.file("data"));
  const auto items = operationItems({path});

  // The first run: root's helper, given the item as root's loop gives it,
  // is killed once the item is aside.
  const QByteArray homeTrash = loop.trashOwner.homeTrash();
  std::optional<SyscallPause::Outcome> killed;
  start->whileRunning = [&] {
    QByteArray input;
    for (const QByteArray& word : QList<QByteArray>{"--uid", "65534", "--gid", "65534", "--home-trash", homeTrash,
                                                    "--expect", chosen.text(), "--", path})
      input += word + '\0';
    killed = SyscallPause::runAndKill(
        {std::string(TREVANT_STANDINS_DIR) + "/trevant-trash"},
        [](const SyscallPause::Call& call) { return renamesEntryTo(call, "entry"); },
        input.toStdString());
  };
  FinderRemoverEnvironment::setStandard(answeringEnvironment(start));
  auto listener = std::make_shared<RecordingPerformerListener>();
  ASSERT_TRUE(performUntilComplete(*RemovePerformer::create(loop.file("data/Trash"), quickTimings()), items, listener));
  ASSERT_TRUE(killed.has_value()) << "root was not handed the item";
  if (!killed->failure.empty()) GTEST_SKIP() << killed->failure;
  ASSERT_TRUE(killed->paused) << killed->output;
  EXPECT_FALSE(entryExists(path)) << "the item is aside";
  ASSERT_TRUE(shownError(*items[0]).has_value());
  EXPECT_EQ(shownError(*items[0])->localizedDescription, ChosenItemError::noAnswerFromRoot(path).localizedDescription);

  // The Retry, through root's loop.
  FinderRemoverEnvironment::setStandard(loop.environment());
  listener = std::make_shared<RecordingPerformerListener>();
  ASSERT_TRUE(performUntilComplete(*RemovePerformer::create(loop.file("data/Trash"), quickTimings()), items, listener,
                                   RootLoopRemoverFixture::kWaitMs));
  EXPECT_TRUE(loop.promptBroughtForward) << "root was asked again";
  const OperationResult state = items[0]->state();
  EXPECT_FALSE(state.isAlreadyGone());
  // Root finishes what its killed helper left in that folder before it
  // looks for the item: the item is back, and goes to the Trash.
  ASSERT_TRUE(state.isSuccess()) << (state.error() ? state.error()->localizedDescription.toStdString() : "");
  ASSERT_TRUE(items[0]->currentURL().has_value()) << "said done without saying where";
  EXPECT_TRUE(items[0]->currentURL()->startsWith(homeTrash + "/files/")) << items[0]->currentURL()->constData();
  EXPECT_EQ(FileIdentity::of(*items[0]->currentURL()), chosen);
  EXPECT_TRUE(listener->removedPaths().contains(path));
  const QStringList left = QDir(QString::fromLocal8Bit(folder))
                               .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  EXPECT_TRUE(left.isEmpty()) << "left in the folder: " << left.join(u' ').toStdString();
}

// The user's own rights move items into her Trash by renaming them into
// `files`, and the Trash tells of each what it tells of another user's
// folder holding his own closed one: that she cannot remove that part, whose
// the item was (when `ownerBefore`) and when the move stamped it.
class OwnMoveLeavingAnotherUsers : public OperationFileSystem {
 public:
  OwnMoveLeavingAnotherUsers(QByteArray files, std::optional<uid_t> ownerBefore)
      : files_(std::move(files)), ownerBefore_(ownerBefore) {}
  bool exists(const QByteArray& path) override { return entryExists(path); }
  FileOperationOutcome trashItem(const QByteArray& path) override {
    const QByteArray moved = files_ + path.mid(path.lastIndexOf('/'));
    if (::rename(path.constData(), moved.constData()) != 0) return FileOperationOutcome::failure(errno, path);
    FileOperationOutcome outcome = FileOperationOutcome::success(moved);
    outcome.unremovable = 1;
    outcome.firstUnremovable = moved + "/his";
    outcome.ownerBefore = ownerBefore_;
    outcome.movedAt = movedAt;
    return outcome;
  }
  FileOperationOutcome copyItem(const QByteArray& source, const QByteArray&) override {
    return FileOperationOutcome::failure(ENOTSUP, source);
  }
  FileOperationOutcome moveItem(const QByteArray& source, const QByteArray&) override {
    return FileOperationOutcome::failure(ENOTSUP, source);
  }

  const FileMoment movedAt = FileMoment::now();

 private:
  QByteArray files_;
  std::optional<uid_t> ownerBefore_;
};

// What the row of an item trashed holding what the user cannot remove, the
// first being `first`, says.
WarningMessage notAllRemovable(const QByteArray& path, const QByteArray& first) {
  return OperationsErrorsLocalizable::trashedNotAllRemovable(ChosenItemError::nameOf(path), {},
                                                             "1 entry in it you cannot remove: " + first);
}

// An item the user's own rights moved into her Trash that holds what was
// another user's goes to the retry as root, with its path in the Trash and
// the moment of the move, to be handed over; whatever root says, it stays
// done and counted removed once. Root's word alone makes it a plain success;
// what root left, or why it could not act, the row adds to its warning. An
// item that was hers already is not handed to root at all.
TEST_F(ChosenItemRetry, AnItemHerOwnMoveLeftHoldingAnotherUsersIsHandedOverByRootWhoseWordTheRowTells) {
  struct Case {
    const char* name;
    std::optional<uid_t> ownerBefore;
    // Root's answer, "%t" standing for the item's path in the Trash.
    BashTaskExecutionResult answer;
    bool handedToRoot;
    // What the row then says, given the item's path in the Trash and what
    // the user's own move said; none for a plain success.
    std::function<std::optional<WarningMessage>(const QByteArray& inTrash, const WarningMessage& own)> remark;
  };
  const auto said = [](const char* output) {
    BashTaskExecutionResult result(true, false, std::nullopt);
    result.output = output;
    return result;
  };
  // The user's own move's warning, with why the retry did not change it.
  const auto ownWarningAnd = [](std::function<Error(const QByteArray& inTrash)> why) {
    return [why](const QByteArray& inTrash, const WarningMessage& own) -> std::optional<WarningMessage> {
      return WarningMessage{own.title, own.message + QStringLiteral("\nRetry as administrator: ") +
                                           why(inTrash).localizedDescription};
    };
  };
  const std::vector<Case> cases = {
      {"handed over whole", kOtherUser, said("trashed\t%t\t%t\n"), true,
       [](const QByteArray&, const WarningMessage&) -> std::optional<WarningMessage> { return std::nullopt; }},
      {"handed over, a third user's folder left", kOtherUser,
       said("trashed\t%t\t%t\t\t1 entry in it you cannot remove: %t/third\n"), true,
       [](const QByteArray& inTrash, const WarningMessage&) -> std::optional<WarningMessage> {
         return notAllRemovable(inTrash, inTrash + "/third");
       }},
      {"refused by root", kOtherUser, said("refused\t%t\tis no longer the item that was chosen\n"), true,
       ownWarningAnd([](const QByteArray& inTrash) {
         return ChosenItemError::refusedByRoot(inTrash, "is no longer the item that was chosen");
       })},
      {"nothing said of it", kOtherUser, said(""), true,
       ownWarningAnd([](const QByteArray& inTrash) { return ChosenItemError::noAnswerFromRoot(inTrash); })},
      {"the password cancelled", kOtherUser,
       BashTaskExecutionResult(false, false, QList<Error>{AdminAuthorizationError::cancelled()}), true,
       ownWarningAnd([](const QByteArray&) { return AdminAuthorizationError::cancelled(); })},
      {"hers before the move", std::nullopt, said("trashed\t%t\t%t\n"), false,
       [](const QByteArray&, const WarningMessage& own) -> std::optional<WarningMessage> { return own; }},
  };
  FinderRemoverEnvironment::setStandard(answeringEnvironment(start));
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray folder = at("case " + QByteArray::number(++index));
    const QByteArray path = folder + "/shared";
    const QByteArray files = folder + "/Trash/files";
    const QByteArray inTrash = files + "/shared";
    for (const QByteArray& made : {folder, path, folder + "/Trash", files}) makeFolder(made);
    auto fileSystem = std::make_shared<OwnMoveLeavingAnotherUsers>(files, c.ownerBefore);
    start->scripts.clear();
    start->answer = c.answer;
    start->answer.output.replace("%t", inTrash);
    const auto items = operationItems({path});
    auto listener = std::make_shared<RecordingPerformerListener>();
    ASSERT_TRUE(performUntilComplete(*RemovePerformer::create(folder + "/Trash", quickTimings(), fileSystem), items,
                                     listener));

    ASSERT_EQ(start->scripts.size(), c.handedToRoot ? 1 : 0);
    if (c.handedToRoot) {
      const QByteArray& script = start->scripts.first();
      EXPECT_TRUE(script.contains("\nmovetotrash " + ShellPathUtil::shelled(inTrash) + ' ')) << script.constData();
      // Named with the moment of her move and the owner root takes what
      // was his from.
      EXPECT_TRUE(script.contains(' ' + ShellPathUtil::shelled(fileSystem->movedAt.text()) + ' ' +
                                  ShellPathUtil::shelled(QByteArray::number(*c.ownerBefore)) + ' '))
          << script.constData();
    }
    const OperationResult state = items[0]->state();
    EXPECT_TRUE(state.isSuccess());
    EXPECT_EQ(items[0]->currentURL(), inTrash);
    EXPECT_EQ(listener->removedPaths().count(path), 1);
    const std::optional<WarningMessage> remark = c.remark(inTrash, notAllRemovable(path, inTrash + "/his"));
    EXPECT_EQ(state.warning() ? std::optional<WarningMessage>(*state.warning()) : std::nullopt, remark);
  }
}

// The user's own rights move items into her Trash: those of nobody, in a
// process of its own, through the application's own calls.
class NobodysOwnTrash : public OperationFileSystem {
 public:
  explicit NobodysOwnTrash(QByteArray homeTrash) : homeTrash_(std::move(homeTrash)) {}
  bool exists(const QByteArray& path) override { return entryExists(path); }
  FileOperationOutcome trashItem(const QByteArray& path) override {
    const std::string said = runAsUser(kNobody, kNogroup, [&] {
      const FileOperationOutcome moved = FreedesktopTrash(homeTrash_, kNobody, kNogroup).trashItem(path);
      const QByteArray owner = moved.ownerBefore ? QByteArray::number(*moved.ownerBefore) : QByteArray("-");
      const QByteArray inside = moved.ownerInside ? QByteArray::number(*moved.ownerInside) : QByteArray("-");
      return (QByteArray::number(moved.errnum) + '\n' + moved.path + '\n' +
              QByteArray::number(qulonglong(moved.unremovable)) + '\n' + moved.firstUnremovable + '\n' + owner + '\n' +
              (moved.movedAt ? moved.movedAt->text() : QByteArray("-")) + '\n' + inside)
          .toStdString();
    });
    const QList<QByteArray> fields = QByteArray::fromStdString(said).split('\n');
    if (fields.size() != 7) return FileOperationOutcome::failure(EIO, path);
    FileOperationOutcome outcome{fields[0].toInt(), fields[1]};
    outcome.unremovable = fields[2].toULongLong();
    outcome.firstUnremovable = fields[3];
    if (fields[4] != "-") outcome.ownerBefore = fields[4].toUInt();
    outcome.movedAt = FileMoment::parse(fields[5]);
    if (fields[6] != "-") outcome.ownerInside = fields[6].toUInt();
    return outcome;
  }
  FileOperationOutcome copyItem(const QByteArray& source, const QByteArray&) override {
    return FileOperationOutcome::failure(ENOTSUP, source);
  }
  FileOperationOutcome moveItem(const QByteArray& source, const QByteArray&) override {
    return FileOperationOutcome::failure(ENOTSUP, source);
  }

 private:
  QByteArray homeTrash_;
};

// Empties nobody's Trash `homeTrash` as nobody: answers what stopped it.
std::string emptiedAsNobody(const QByteArray& homeTrash) {
  return runAsUser(kNobody, kNogroup, [&] {
    std::error_code error;
    for (const char* part : {"/files", "/info"}) {
      for (const auto& entry : std::filesystem::directory_iterator((homeTrash + part).toStdString(), error))
        std::filesystem::remove_all(entry.path(), error);
      if (error) return error.message();
    }
    return std::string("emptied");
  });
}

// Through root's loop, as other users act: nobody's own rights move another
// user's folder anyone may write in, holding his own closed one, into her
// Trash, and the retry as root hands over to her what of it was his, and
// nothing else: not a third user's folder inside, nor anything once a
// process of hers moved his private file (from a folder of hers anyone may
// write in) into the item while the password was asked, since the item
// changed after her move: root refuses it. The row says what she still
// cannot remove, and why root left it; a Trash holding only what is hers
// she empties.
TEST_F(ChosenItemRetry, ThroughRootsLoopHerOwnMoveOfAnotherUsersFolderIsHandedOverAsItWasMoved) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as other users";
  FakeSudo sudo(RootLoopRemoverFixture::kPassword);
  struct Case {
    const char* name;
    bool thirdUsersFolder;
    bool secretMovedIn;
    // The first entry below the item she cannot remove afterwards, if any.
    QByteArray firstUnremovable;
    // Why root refused the item, if it did.
    QByteArray refusedBecause = {};
  };
  const Case cases[] = {
      {"his folders alone", false, false, {}},
      {"a third user's folder in it", true, false, "third"},
      {"his private file moved in by a process of hers while the password is asked", false, true, "his",
       FreedesktopTrash::kChangedSinceMovedText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RootLoopRemoverFixture loop(sudo.program());
    const QByteArray drop = loop.file("drop");
    const QByteArray item = drop + "/shared";
    for (const QByteArray& folder : {drop, item, item + "/his"}) makeFolder(folder);
    writeFile(item + "/his/file", "his");
    chownTree(drop, kOtherUser, kOtherUser);
    ASSERT_EQ(::chown(drop.constData(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chmod(item.constData(), 0777), 0);
    if (c.thirdUsersFolder) {
      makeFolder(item + "/third");
      writeFile(item + "/third/file", "third's");
      chownTree(item + "/third", kThirdUser, kThirdUser);
    }
    const QByteArray homeTrash = loop.trashOwner.homeTrash();
    const QByteArray inTrash = homeTrash + "/files/shared";
    if (c.secretMovedIn) {
      const QByteArray open = loop.file("open");
      makeFolder(open);
      writeFile(open + "/secret", "his alone");
      ASSERT_EQ(::chown(open.constData(), kNobody, kNogroup), 0);
      ASSERT_EQ(::chmod(open.constData(), 0777), 0);
      ASSERT_EQ(::chown((open + "/secret").constData(), kOtherUser, kOtherUser), 0);
      ASSERT_EQ(::chmod((open + "/secret").constData(), 0600), 0);
      loop.whilePromptShown = [open, inTrash] {
        EXPECT_EQ(runAsUser(kNobody, kNogroup,
                            [&] {
                              const bool moved =
                                  ::rename((open + "/secret").constData(), (inTrash + "/secret").constData()) == 0;
                              return std::string(moved ? "moved" : std::strerror(errno));
                            }),
                  "moved");
      };
    }
    FinderRemoverEnvironment::setStandard(loop.environment());
    const auto items = operationItems({item});
    auto listener = std::make_shared<RecordingPerformerListener>();
    ASSERT_TRUE(performUntilComplete(
        *RemovePerformer::create(homeTrash, quickTimings(), std::make_shared<NobodysOwnTrash>(homeTrash)), items,
        listener, RootLoopRemoverFixture::kWaitMs));
    EXPECT_TRUE(loop.promptBroughtForward) << "root was asked";

    const OperationResult state = items[0]->state();
    EXPECT_TRUE(state.isSuccess());
    EXPECT_EQ(items[0]->currentURL().value_or("none").toStdString(), inTrash.toStdString());
    EXPECT_EQ(listener->removedPaths().count(item), 1);
    const Owner nobody{kNobody, kNogroup};
    const Owner his{kOtherUser, kOtherUser};
    const Owner given = c.secretMovedIn ? his : nobody;
    for (const char* below : {"", "/his", "/his/file"}) EXPECT_EQ(ownerOf(inTrash + below), given) << below;
    if (c.thirdUsersFolder) {
      EXPECT_EQ(ownerOf(inTrash + "/third/file"), (Owner{kThirdUser, kThirdUser}));
    }
    if (c.secretMovedIn) {
      EXPECT_EQ(ownerOf(inTrash + "/secret"), his);
    }
    if (c.firstUnremovable.isEmpty()) {
      EXPECT_EQ(state.warning(), nullptr) << state.warning()->message.toStdString();
      EXPECT_EQ(emptiedAsNobody(homeTrash), "emptied");
    } else {
      ASSERT_NE(state.warning(), nullptr);
      WarningMessage remark = notAllRemovable(item, inTrash + '/' + c.firstUnremovable);
      if (!c.refusedBecause.isEmpty())
        remark.message += QStringLiteral("\nRetry as administrator: ") +
                          ChosenItemError::refusedByRoot(inTrash, c.refusedBecause).localizedDescription;
      EXPECT_EQ(*state.warning(), remark);
    }
  }
}

// One password try of a run: the right one, a wrong one, or a cancel.
enum class Try {
  right,
  wrong,
  cancel
};

// A review of `paths` as the sheet runs it: a model whose runs go through
// the remove performer, nobody's own rights moving items into her Trash,
// and the retry as root through `loop`. Each run is the sheet's button:
// Remove first, then Retry.
class ReviewOfNobodysRemoval {
 public:
  ReviewOfNobodysRemoval(RootLoopRemoverFixture& loop, const std::vector<QByteArray>& paths) : loop_(loop) {
    const QByteArray homeTrash = loop.trashOwner.homeTrash();
    std::vector<ItemRef> refs;
    for (const QByteArray& path : paths) {
      scanned_.push_back(operationItem(path));
      scanned_.back()->systemItem().get()->setCollected(true);
      refs.push_back(scanned_.back()->systemItem());
    }
    collection_->destination = homeTrash;
    OperationsManager::Services services;
    services.makePerformer = [homeTrash](CollectionAction, const QByteArray&) -> std::shared_ptr<OperationPerformer> {
      return RemovePerformer::create(homeTrash, quickTimings(), std::make_shared<NobodysOwnTrash>(homeTrash));
    };
    model = OperationsManager::create(refs, CollectionAction::remove, collection_, std::move(services));
  }

  // Presses the sheet's button with the password tries `tries`, and waits
  // for the run to end: false when the press started nothing, having
  // nothing to run.
  bool run(const std::vector<Try>& tries) {
    loop_.promptAnswers.clear();
    for (const Try t : tries)
      loop_.promptAnswers.push_back(t == Try::right   ? std::optional(RootLoopRemoverFixture::kPassword)
                                    : t == Try::wrong ? std::optional(QByteArray("wrong"))
                                                      : std::nullopt);
    const size_t ended = runsEnded();
    if (ended == 0) {
      model->performOpeationsWithUI(false);
    } else {
      model->start();
    }
    // A press with nothing to run starts nothing.
    if (!model->isBusy()) return false;
    return processEventsUntil([&] { return runsEnded() > ended && !model->isBusy(); },
                              RootLoopRemoverFixture::kWaitMs);
  }

  std::shared_ptr<OperationsManager> model;

 private:
  size_t runsEnded() const { return size_t(std::count(log_.begin(), log_.end(), "updateOnComplete")); }

  RootLoopRemoverFixture& loop_;
  std::vector<std::shared_ptr<OperationItem>> scanned_;
  OperationsCallLog log_;
  std::shared_ptr<RecordingCollection> collection_ = std::make_shared<RecordingCollection>(log_);
};

// The owner and mode bits of `path`, unfollowed.
std::pair<Owner, mode_t> ownerAndModeOf(const QByteArray& path) {
  struct stat status {};
  if (::lstat(path.constData(), &status) != 0) return {Owner{}, 0};
  return {Owner{status.st_uid, status.st_gid}, status.st_mode & 07777};
}

// Through the review, as nobody removes items: what her own move left in
// her Trash that she cannot remove is handed to root for her like an item
// the Trash refused, at once and at every Retry until root has made it hers:
// after a cancelled password (with a refused item beside it, or alone),
// three wrong ones, or a cancel twice, the sheet's Retry asks the password
// again and hands it over, and her own open folder holding his folders is
// handed over from him too. Until then the row keeps what her move said
// with why root did not act, once; once root has done it, the row is a
// plain success, nothing is left for a Retry, all that was his is hers,
// her folders are closed to others and her Trash empties.
TEST_F(ChosenItemRetry, WhatHerOwnMoveLeftHerUnableToRemoveIsHandedOverAtRetryUntilRootHasDoneIt) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as other users";
  FakeSudo sudo(RootLoopRemoverFixture::kPassword);
  struct Case {
    const char* name;
    // Her own folder anyone may write in, holding his folders; else his.
    bool hers;
    // Besides, a locked file of hers, which the Trash refuses.
    bool refusedBeside;
    // The password tries of each run but the last, whose password is right.
    std::vector<std::vector<Try>> unrunTries;
  };
  const Case cases[] = {
      {"his open folder, the password cancelled, then retried, a locked item beside", false, true, {{Try::cancel}}},
      {"his open folder alone, the password cancelled twice, then retried", false, false, {{Try::cancel}, {Try::wrong, Try::cancel}}},
      {"his open folder alone, three wrong passwords, then retried", false, false, {{Try::wrong, Try::wrong, Try::wrong}}},
      {"her own open folder holding his folders", true, false, {}},
      {"her own open folder holding his folders, the password cancelled, then retried", true, false, {{Try::cancel}}},
  };
  const Owner nobody{kNobody, kNogroup};
  const Owner his{kOtherUser, kOtherUser};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RootLoopRemoverFixture loop(sudo.program());
    const QByteArray drop = loop.file("drop");
    const QByteArray item = drop + "/shared";
    for (const QByteArray& folder : {drop, item, item + "/his", item + "/his/deeper"}) makeFolder(folder);
    writeFile(item + "/his/file", "his");
    writeFile(item + "/his/deeper/file", "his too");
    chownTree(drop, kOtherUser, kOtherUser);
    ASSERT_EQ(::chown(drop.constData(), kNobody, kNogroup), 0);
    if (c.hers) {
      ASSERT_EQ(::chown(item.constData(), kNobody, kNogroup), 0);
    }
    ASSERT_EQ(::chmod(item.constData(), 0777), 0);
    std::vector<QByteArray> paths{item};
    if (c.refusedBeside) {
      if (!flagsWork(drop)) GTEST_SKIP() << "no immutable flag here";
      writeFile(drop + "/locked.txt", "hers");
      ASSERT_EQ(::chown((drop + "/locked.txt").constData(), kNobody, kNogroup), 0);
      ASSERT_EQ(FileImmutability::write(drop + "/locked.txt", {true, false}), 0);
      paths.push_back(drop + "/locked.txt");
    }
    const QByteArray homeTrash = loop.trashOwner.homeTrash();
    const QByteArray inTrash = homeTrash + "/files/shared";
    FinderRemoverEnvironment::setStandard(loop.environment());
    ReviewOfNobodysRemoval review(loop, paths);
    const std::shared_ptr<OperationItem> row = review.model->items()[0];

    std::optional<WarningMessage> ownRemark;
    for (const std::vector<Try>& tries : c.unrunTries) {
      ASSERT_TRUE(review.run(tries)) << "the run, or the Retry, ran";
      const OperationResult state = row->state();
      ASSERT_TRUE(state.isSuccess());
      ASSERT_NE(state.warning(), nullptr);
      if (!ownRemark) ownRemark = notAllRemovable(item, inTrash + "/his");
      const Error why = tries.back() == Try::cancel ? AdminAuthorizationError::cancelled()
                                                    : AdminAuthorizationError::authenticationFailed();
      EXPECT_EQ(*state.warning(), (WarningMessage{ownRemark->title, ownRemark->message +
                                                                        QStringLiteral("\nRetry as administrator: ") +
                                                                        why.localizedDescription}));
      const auto* counts = review.model->state().counts();
      ASSERT_NE(counts, nullptr);
      EXPECT_EQ(counts->successCount, 1);
      EXPECT_EQ(counts->failedCount, c.refusedBeside ? 1 : 0);
      EXPECT_TRUE(counts->offersRetry()) << "the sheet offers Retry";
      EXPECT_EQ(ownerOf(inTrash + "/his/file"), his);
      EXPECT_EQ(ownerOf(inTrash), c.hers ? nobody : his);
    }
    ASSERT_TRUE(review.run({Try::right})) << "the last run, or Retry, ran";

    const OperationResult state = row->state();
    EXPECT_TRUE(state.isSuccess());
    EXPECT_EQ(state.warning(), nullptr) << state.warning()->message.toStdString();
    EXPECT_EQ(row->currentURL().value_or("none").toStdString(), inTrash.toStdString());
    for (const auto& each : review.model->items())
      EXPECT_TRUE(each->state().isSuccess()) << each->path().constData() << ": " << (each->state().error() ? UnifiedRemoveErrorInfo::failureDescription(*each->state().error()).toStdString() : "");
    EXPECT_FALSE(review.run({Try::right})) << "nothing is left for a Retry";
    EXPECT_EQ(ownerAndModeOf(inTrash), (std::pair<Owner, mode_t>{nobody, 0755})) << "hers, closed to others";
    for (const char* below : {"/his", "/his/file", "/his/deeper", "/his/deeper/file"})
      EXPECT_EQ(ownerOf(inTrash + below), nobody) << below;
    EXPECT_EQ(emptiedAsNobody(homeTrash), "emptied");
  }
}

// Through the review, as nobody removes another user's folder: once the
// scan read it, he moves into it what the scan never saw there (his private
// file into a folder of it, or his closed folder holding one). Root hands
// over to her what the scan read and leaves that his, for good: the row
// says so, and whether she can remove it, the sheet offers no Retry for it,
// and pressing the button again runs nothing and changes nothing.
TEST_F(ChosenItemRetry, WhatStaysAnotherUsersForNotBeingAsTheScanReadItIsFinalAndTheRowSaysWhetherSheCanRemoveIt) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to act as other users";
  FakeSudo sudo(RootLoopRemoverFixture::kPassword);
  struct Case {
    const char* name;
    // What he moves in, from a folder of his, below the item's "his".
    const char* movedIn;
    // Whether she can remove it then (his closed folder, not empty, she
    // cannot).
    bool removable;
  };
  const Case cases[] = {
      {"his private file moved into a folder of it", "secret", true},
      {"his closed folder moved into a folder of it", "closed", false},
  };
  const Owner nobody{kNobody, kNogroup};
  const Owner his{kOtherUser, kOtherUser};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RootLoopRemoverFixture loop(sudo.program());
    const QByteArray drop = loop.file("drop");
    const QByteArray item = drop + "/shared";
    for (const QByteArray& folder : {drop, item, item + "/his"}) makeFolder(folder);
    writeFile(item + "/his/file", "his");
    const QByteArray away = loop.file("his away");
    makeFolder(away);
    const bool closed = QByteArray(c.movedIn) == "closed";
    if (closed) {
      makeFolder(away + "/closed");
      writeFile(away + "/closed/secret", "his alone");
    } else {
      writeFile(away + "/secret", "his alone");
    }
    chownTree(drop, kOtherUser, kOtherUser);
    chownTree(away, kOtherUser, kOtherUser);
    ASSERT_EQ(::chmod((away + '/' + c.movedIn).constData(), closed ? 0700 : 0600), 0);
    ASSERT_EQ(::chown(drop.constData(), kNobody, kNogroup), 0);
    ASSERT_EQ(::chmod(item.constData(), 0777), 0);
    const QByteArray homeTrash = loop.trashOwner.homeTrash();
    const QByteArray inTrash = homeTrash + "/files/shared";
    FinderRemoverEnvironment::setStandard(loop.environment());
    ReviewOfNobodysRemoval review(loop, {item});
    const std::shared_ptr<OperationItem> row = review.model->items()[0];
    EXPECT_EQ(runAsUser(kOtherUser, kOtherUser,
                        [&] {
                          const bool moved = ::rename((away + '/' + c.movedIn).constData(),
                                                      (item + "/his/" + c.movedIn).constData()) == 0;
                          return std::string(moved ? "moved" : std::strerror(errno));
                        }),
              "moved");

    ASSERT_TRUE(review.run({Try::right}));
    const QByteArray kept = inTrash + "/his/" + c.movedIn;
    const QByteArray keptWords = "1 entry in it stays its owner's, the scan not having seen it as it is now: " + kept;
    const QByteArray unremovable = c.removable ? QByteArray() : "1 entry in it you cannot remove: " + kept;
    const WarningMessage said = OperationsErrorsLocalizable::trashedNotAllRemovable(ChosenItemError::nameOf(item), {},
                                                                                    unremovable, keptWords);
    const auto check = [&](const char* when) {
      SCOPED_TRACE(when);
      const OperationResult state = row->state();
      EXPECT_TRUE(state.isSuccess());
      ASSERT_NE(state.warning(), nullptr) << "what stays another user's is never a plain success";
      EXPECT_EQ(*state.warning(), said);
      EXPECT_EQ(state.warning()->title.contains(QStringLiteral("removable by you")), !c.removable);
      const auto* counts = review.model->state().counts();
      ASSERT_NE(counts, nullptr);
      EXPECT_FALSE(counts->offersRetry()) << "nothing a Retry could change";
      EXPECT_EQ(ownerOf(inTrash + "/his/file"), nobody);
      EXPECT_EQ(ownerOf(kept), his);
    };
    check("after the run");
    EXPECT_FALSE(review.run({Try::right})) << "nothing is left for a Retry";
    check("after the button again");
    EXPECT_EQ(emptiedAsNobody(homeTrash) == "emptied", c.removable);
  }
}

// The variable that hands the item's path to the user's run below.
constexpr const char* kTrashlessItemVariable = "TREVANT_TEST_TRASHLESS_ITEM";

// As the user, in a program of their own: moves the item the variable names
// to the Trash through the remove performer, then retries it as the review's
// Retry does, root's loop recording what it is handed. Answers what the
// item's row says after each run, after "root asked; " once root was handed
// anything.
std::string trashOnADiskWithoutUsableTrash() {
  const QByteArray path = qgetenv(kTrashlessItemVariable);
  auto start = std::make_shared<AnsweringRootStart>();
  FinderRemoverEnvironment::setStandard(answeringEnvironment(start));
  const auto items = operationItems({path});
  std::string said;
  for (const char* run : {"run", "retry"}) {
    auto performer = RemovePerformer::create(FreedesktopTrash().homeTrash(), quickTimings());
    auto listener = std::make_shared<RecordingPerformerListener>();
    if (!performUntilComplete(*performer, items, listener)) return std::string(run) + " did not end";
    const OperationResult state = items[0]->state();
    if (!state.isFailed()) return std::string(run) + " did not fail";
    said += std::string(run) + ": " + (start->scripts.isEmpty() ? "" : "root asked; ") +
            UnifiedRemoveErrorInfo::failureDescription(*state.error()).toStdString() + "\n";
  }
  FinderRemoverEnvironment::setStandard({});
  return said;
}

// A user who is no administrator removes a file of theirs from a disk whose
// top folder is root's: they cannot make their .Trash-<uid> there, and root
// makes none for them either. No password is asked for it, neither at the
// run nor at its Retry, and the row says that the disk has no Trash the user
// can use, and why.
TEST(TrashlessDisk, AnItemOnADiskWithoutAUsableTrashIsNeverHandedToRoot) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to mount a file system and to act as another user";
  struct Case {
    const char* name;
    // Done in the disk's top folder before the user's run.
    std::function<void(const QByteArray& top)> prepare;
    std::vector<QByteArray> topNamesAfter;
  };
  const QByteArray userTrash = ".Trash-" + QByteArray::number(kNobody);
  const Case cases[] = {
      {"no trash folder in it", [](const QByteArray&) {}, {"data"}},
      {"a trash folder of root's for the user", [&userTrash](const QByteArray& top) {
         makeFolder(top + "/" + userTrash);
         ASSERT_EQ(::chmod((top + "/" + userTrash).constData(), 0700), 0);
       },
       {userTrash, "data"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ScratchMount disk(dir.path(), "1m");
    if (!disk.mounted()) GTEST_SKIP() << disk.why();
    const QByteArray top = QByteArray::fromStdString(disk.path());
    ASSERT_EQ(::chmod(top.constData(), 0755), 0);
    makeFolder(top + "/data");
    writeFile(top + "/data/item", "the user's");
    chownTree(top + "/data", kNobody, kNogroup);
    c.prepare(top);

    qputenv(kTrashlessItemVariable, top + "/data/item");
    const std::string said = runUnprivilegedInNewProcess(trashOnADiskWithoutUsableTrash);
    qunsetenv(kTrashlessItemVariable);

    const std::string shown = OperationsErrorsLocalizable::noUsableTrash(QStringLiteral("item"), QString::fromLatin1(userTrash),
                                                                         QFile::decodeName(top),
                                                                         QString::fromLocal8Bit(std::strerror(EACCES)))
                                  .toStdString();
    EXPECT_EQ(said, "run: " + shown + "\nretry: " + shown + "\n");
    EXPECT_EQ(contentOf(top + "/data/item"), "the user's");
    EXPECT_EQ(namesIn(top), c.topNamesAfter);
  }
  EXPECT_EQ(OperationsErrorsLocalizable::noUsableTrash(QStringLiteral("item"), QStringLiteral(".Trash-1000"),
                                                       QStringLiteral("/media/usb"), QStringLiteral("Permission denied")),
            QStringLiteral("\"item\" was not moved to the Trash: its disk has no Trash you can use, since "
                           "\".Trash-1000\" cannot be made or used in its top folder \"/media/usb\" (Permission "
                           "denied). Administrator rights cannot help: a Trash there is made with your own rights "
                           "only."));
}

}  // namespace
