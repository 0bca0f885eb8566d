// The notes root keeps under /run for the next run: put in place whole, held
// by their writer while it lives, and what a killed writer left half made
// swept.
#include "rootfiles/RootNotes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "files/FileDescriptor.h"

namespace {

// A note name no other run uses.
QByteArray uniqueName(const char* what) {
  return "test-" + QByteArray(what) + '-' + QByteArray::number(::getpid());
}

bool noteThere(int notesFd, const QByteArray& name) {
  struct stat status {};
  return ::fstatat(notesFd, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

class RootNotesFolder : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only root keeps notes";
    notes_ = FileDescriptor(RootNotes::openFolder());
    ASSERT_TRUE(notes_.valid());
  }
  void TearDown() override {
    for (const QByteArray& name : made_) ::unlinkat(notes_.get(), name.constData(), 0);
  }
  QByteArray name(const char* what) {
    const QByteArray made = uniqueName(what);
    made_.push_back(made);
    made_.push_back("new." + made);
    return made;
  }

  FileDescriptor notes_;
  std::vector<QByteArray> made_;
};

// A note is put in place whole or not at all, and a new text replaces the
// old one whole; without leave to replace, a note already there stays.
TEST_F(RootNotesFolder, ANoteIsPutInPlaceWholeAndReplacedWhole) {
  const QByteArray note = name("whole");
  const FileDescriptor first = RootNotes::replaced(notes_.get(), note, "first text", false);
  ASSERT_TRUE(first.valid());
  EXPECT_EQ(RootNotes::contentOf(first.get()), QByteArray("first text"));
  errno = 0;
  EXPECT_FALSE(RootNotes::replaced(notes_.get(), note, "other", false).valid());
  EXPECT_EQ(errno, EEXIST);
  const FileDescriptor second = RootNotes::replaced(notes_.get(), note, "second, longer text");
  ASSERT_TRUE(second.valid());
  const FileDescriptor read(::openat(notes_.get(), note.constData(), O_RDONLY | O_CLOEXEC));
  EXPECT_EQ(RootNotes::contentOf(read.get()), QByteArray("second, longer text"));
  EXPECT_FALSE(noteThere(notes_.get(), "new." + note)) << "nothing half made is left";
}

// A note its writer holds is not taken without waiting by another run; once
// let go, it is; a note not there is not made by a run that only looks.
TEST_F(RootNotesFolder, ANoteHeldByItsWriterIsTakenOnlyOnceLetGo) {
  const QByteArray note = name("held");
  std::optional<RootNotes::HeldNote> writer(std::in_place);
  ASSERT_EQ(writer->write(note, "held text"), 0);
  EXPECT_FALSE(RootNotes::locked(notes_.get(), note, false).valid()) << "its writer lives";
  writer.reset();
  const FileDescriptor taken = RootNotes::locked(notes_.get(), note, false);
  ASSERT_TRUE(taken.valid()) << "let go with its writer, the note stays for the next run";
  EXPECT_EQ(RootNotes::contentOf(taken.get()), QByteArray("held text"));
  RootNotes::remove(notes_.get(), note, taken.get());
  EXPECT_FALSE(noteThere(notes_.get(), note));
  EXPECT_FALSE(RootNotes::locked(notes_.get(), name("absent"), false).valid());
  EXPECT_FALSE(noteThere(notes_.get(), uniqueName("absent")));
}

// A new text a killed writer left before it took the note's name is swept;
// one a live writer holds stays.
TEST_F(RootNotesFolder, WhatAKilledWriterLeftHalfMadeIsSweptWhatALiveOneHoldsStays) {
  const QByteArray killed = name("killed");
  const QByteArray live = name("live");
  {
    const FileDescriptor left(::openat(notes_.get(), ("new." + killed).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    ASSERT_TRUE(left.valid());
  }
  const FileDescriptor held = RootNotes::locked(notes_.get(), "new." + live, true);
  ASSERT_TRUE(held.valid());
  RootNotes::sweepUnfinished(notes_.get());
  EXPECT_FALSE(noteThere(notes_.get(), "new." + killed));
  EXPECT_TRUE(noteThere(notes_.get(), "new." + live));
}

}  // namespace
