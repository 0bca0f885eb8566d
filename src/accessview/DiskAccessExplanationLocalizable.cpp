/*
 * Supplies the disk-access explanation's sentences by key. Each getter passes its key, and the
 * names to fill in where its text has placeholders, to one of the two explanationText() helpers,
 * which call StringsBundle with this class as the template argument. The keys in the getters and
 * in englishTexts() must be spelled alike, as nothing here checks them at compile time.
 */
#include "accessview/DiskAccessExplanationLocalizable.h"

#include "runtime/StringsBundle.h"

const std::vector<std::pair<QString, QString>>& DiskAccessExplanationLocalizable::englishTexts() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const std::vector<std::pair<QString, QString>> texts = {
      {QStringLiteral("WindowTitle"), QStringLiteral("Disk Access")},
      {QStringLiteral("ReadsAsUser"),
       QStringLiteral("%@ scans with your rights as user \u201c%@\u201d: it reads your own folders and the folders "
                      "that other users leave open to you.")},
      {QStringLiteral("ReadsEverything"),
       QStringLiteral("%@ can read every folder as user \u201c%@\u201d: a scan reads the folders of root and of other "
                      "users too.")},
      {QStringLiteral("OthersStayUnread"),
       QStringLiteral("The folders of root and of other users that are closed to you stay unread. A scan goes on "
                      "without them and marks them as not readable.")},
      {QStringLiteral("HowToReadThem"), QStringLiteral("To scan them as well:")},
      {QStringLiteral("StartAsAdministrator"),
       QStringLiteral("Start %@ with administrator rights from a terminal, for example with sudo, and scan again.")},
      {QStringLiteral("AskForGroupAccess"),
       QStringLiteral("Or ask the folders' owner or your administrator for read access, for example through a group "
                      "you belong to.")},
  };
  return texts;
}

namespace {
QString explanationText(const char* key) { return StringsBundle::text<DiskAccessExplanationLocalizable>(key); }
// The number and order of the values must match the text's placeholders.
QString explanationText(const char* key, const QStringList& values) {
  return StringsBundle::filledText<DiskAccessExplanationLocalizable>(key, values);
}
}  // namespace

QString DiskAccessExplanationLocalizable::windowTitle() { return explanationText("WindowTitle"); }
QString DiskAccessExplanationLocalizable::readsAsUser(const QString& appName, const QString& userName) {
  // With the names Scan and ann, the English text starts: Scan scans with your rights as user
  // “ann”.
  return explanationText("ReadsAsUser", {appName, userName});
}
QString DiskAccessExplanationLocalizable::readsEverything(const QString& appName, const QString& userName) {
  // The application's name comes first here too; swapped values would still compile, both being
  // QString.
  return explanationText("ReadsEverything", {appName, userName});
}
QString DiskAccessExplanationLocalizable::othersStayUnread() { return explanationText("OthersStayUnread"); }
QString DiskAccessExplanationLocalizable::howToReadThem() { return explanationText("HowToReadThem"); }
QString DiskAccessExplanationLocalizable::startAsAdministrator(const QString& appName) {
  return explanationText("StartAsAdministrator", {appName});
}
QString DiskAccessExplanationLocalizable::askForGroupAccess() { return explanationText("AskForGroupAccess"); }
