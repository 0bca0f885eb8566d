#include "desktop/FreedesktopSoundPlayer.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

struct SoundRole {
  const char* name;
  const char* eventId;
};

// Our sound names and the freedesktop sound-theme names of the same role.
constexpr SoundRole kRoles[] = {
    {"Pop", "item-selected"},  // the pointer reached an item that opens
    {"Tink", "button-toggle-on"},  // the pointer reached any other item
    {"Submarine", "complete"},  // a scan finished
};

bool startDetached(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

}  // namespace

FreedesktopSoundPlayer::FreedesktopSoundPlayer()
    : FreedesktopSoundPlayer(QStandardPaths::findExecutable(QStringLiteral("canberra-gtk-play")), startDetached) {}

FreedesktopSoundPlayer::FreedesktopSoundPlayer(QString toolPath, Launcher launcher)
    : toolPath_(std::move(toolPath)), launcher_(std::move(launcher)) {}

QString FreedesktopSoundPlayer::eventIdFor(const QString& name) {
  for (const SoundRole& role : kRoles) {
    if (name == QLatin1String(role.name)) return QString::fromLatin1(role.eventId);
  }
  return {};
}

void FreedesktopSoundPlayer::playSystemSound(const QString& name) {
  const QString eventId = eventIdFor(name);
  if (toolPath_.isEmpty() || eventId.isEmpty() || !launcher_) return;
  // The id and description are fixed texts of ours: nothing from outside
  // reaches the tool's arguments.
  launcher_(toolPath_, {QStringLiteral("--id=") + eventId, QStringLiteral("--description=") + eventId});
}
