/*
 * Looks up the rate window's texts by key through StringsBundle, and holds the English wording of
 * each key. The texts that name the application pass its name as their one argument, for the
 * single "%@" in the pattern.
 */
#include "promo/RateWindowLocalizable.h"

#include "runtime/StringsBundle.h"

const std::vector<std::pair<QString, QString>>& RateWindowLocalizable::englishTexts() {
  // The keys must match those the functions below ask for. The list is built on the first call and
  // lives on, so the returned reference stays valid.
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("WindowTitle"), QStringLiteral("Rate %@ #version#")},
      {QStringLiteral("DeservesLabel"), QStringLiteral("How many stars does %@ #version# deserve?")},
      {QStringLiteral("ConcernSubject"), QStringLiteral("%@ Concern")},
      {QStringLiteral("MailNotOpened"),
       QStringLiteral("No mail program opened the message, so your rating is not recorded yet. "
                      "Set up a mail program and choose the stars again.")},
      {QStringLiteral("StorePageNotOpened"),
       QStringLiteral("The store page did not open, so your rating is not recorded yet.")},
  };
  return texts;
}

// For an application called Abc the English title is "Rate Abc #version#": the build's tag is left
// for the view to replace.
QString RateWindowLocalizable::windowTitle(const QString& appName) {
  return StringsBundle::filledText<RateWindowLocalizable>("WindowTitle", {appName});
}
QString RateWindowLocalizable::deservesLabel(const QString& appName) {
  return StringsBundle::filledText<RateWindowLocalizable>("DeservesLabel", {appName});
}
QString RateWindowLocalizable::concernSubject(const QString& appName) {
  return StringsBundle::filledText<RateWindowLocalizable>("ConcernSubject", {appName});
}
QString RateWindowLocalizable::mailNotOpened() { return StringsBundle::text<RateWindowLocalizable>("MailNotOpened"); }
QString RateWindowLocalizable::storePageNotOpened() {
  return StringsBundle::text<RateWindowLocalizable>("StorePageNotOpened");
}
