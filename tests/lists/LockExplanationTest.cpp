/*
 * Checks how a selection verdict turns into the explanation shown for it. Each verdict goes
 * through both the static infoMessage and LockExplanation::make, which have to agree on the text
 * and on whether there is anything to explain. A last test builds a MessagePopoverInfoImpl
 * directly, to cover the link that the lock explanations leave unset.
 */
#include <gtest/gtest.h>

#include "lists/LockExplanation.h"
#include "lists/VolumeContentContainerLocalizable.h"

namespace {

using Reason = SelectionLockReason;
using Verdict = SelectionAvailabilityType;
using Texts = VolumeContentContainerLocalizable;

TEST(LockExplanation, EachLockedVerdictHasItsTextAndOnlyHiddenOnesOfferThePreferences) {
  struct Case {
    Verdict verdict;
    QString message;
    bool offersPreferences;
  };
  const Case cases[] = {
      {Verdict::locked(Reason::isHidden(true)), Texts::folderIsHiddenInfoMessage(), true},
      {Verdict::locked(Reason::isHidden(false)), Texts::fileIsHiddenInfoMessage(), true},
      {Verdict::locked(Reason::isTopHidden(true)), Texts::folderIsLocatedInHiddenFolderInfoMessage(), true},
      {Verdict::locked(Reason::isTopHidden(false)), Texts::fileIsLocatedInHiddenFolderInfoMessage(), true},
      {Verdict::locked(Reason::isSystem(true)), Texts::folderRequiredForTheSystemInfoMessage(), false},
      {Verdict::locked(Reason::isSystem(false)), Texts::fileRequiredForTheSystemInfoMessage(), false},
      {Verdict::locked(Reason::topSelected()), Texts::fileLocatedInTheSelectedFolderInfoMessage(), false},
      {Verdict::locked(Reason::specialSystemItem()), QString(), false},
      {Verdict::locked(Reason::isCloudStored()), Texts::isCloudStoredFileInfoMessage(), false},
  };
  for (const Case& c : cases) {
    int opened = 0;
    // The callback captures the counter by reference, so it may only run within this iteration; a
    // fresh counter per case keeps the counts apart.
    const std::optional<LockExplanation> explanation = LockExplanation::make(c.verdict, [&] { ++opened; });
    ASSERT_TRUE(explanation.has_value());
    EXPECT_EQ(LockExplanation::infoMessage(c.verdict), c.message);
    EXPECT_EQ(explanation->message(), c.message);
    // Fatal on mismatch, because the code below dereferences info() whenever the case expects the
    // button.
    ASSERT_EQ(explanation->info().has_value(), c.offersPreferences) << c.message.toStdString();
    if (!c.offersPreferences) {
      EXPECT_FALSE(explanation->messageWidth().has_value());
      continue;
    }
    const MessagePopoverInfoImpl& info = *explanation->info();
    EXPECT_EQ(info.message(), c.message);
    EXPECT_EQ(info.actionButtonTitle(), QStringLiteral("Go to Preferences"));
    EXPECT_FALSE(info.url().has_value());
    EXPECT_FALSE(info.urlText().has_value());
    EXPECT_EQ(explanation->messageWidth(), 420);
    // The first call fetches the callback, the second runs it. A count of 1 also shows that
    // building and reading the explanation did not run it.
    info.actionButtonBlock()();
    EXPECT_EQ(opened, 1);
  }
}

TEST(LockExplanation, SelectableAndRowlessVerdictsExplainNothing) {
  for (const Verdict& verdict : {Verdict::available(), Verdict::notAvailable()}) {
    EXPECT_FALSE(LockExplanation::infoMessage(verdict).has_value());
    EXPECT_FALSE(LockExplanation::make(verdict, [] {}).has_value());
  }
}

TEST(MessagePopoverInfoImpl, TheLinkArgumentBecomesTheUrl) {
  // "Open" comes back as urlText because a link is given; the Preferences infos above have a
  // button title too, but no link and hence no urlText.
  const MessagePopoverInfoImpl info(QStringLiteral("m"), QStringLiteral("Open"), QStringLiteral("https://a.test/"),
                                    std::nullopt, nullptr);
  EXPECT_EQ(info.url(), QStringLiteral("https://a.test/"));
  EXPECT_EQ(info.urlText(), QStringLiteral("Open"));
}

}  // namespace
