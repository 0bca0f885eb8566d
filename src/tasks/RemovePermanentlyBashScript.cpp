#include "tasks/RemovePermanentlyBashScript.h"

#include <QSet>
#include <optional>
#include <vector>

#include "platform/FileImmutability.h"
#include "platform/FileStatus.h"
#include "tasks/ShellPathUtil.h"

namespace {

// One distinct path, examined once per build.
struct ShellURLInfo {
  explicit ShellURLInfo(QByteArray path)
      : path(std::move(path)),
        isExist(FileStatus::exists(this->path)),
        // A link's own flags are never touched: chattr would follow it.
        resourceValues(isExist && !FileStatus::isSymbolicLink(this->path) ? FileImmutability::of(this->path)
                                                                           : std::nullopt),
        shellPath(ShellPathUtil::shelled(this->path)) {}

  bool isLocked() const { return resourceValues && (resourceValues->immutable || resourceValues->appendOnly); }

  QByteArray path;
  bool isExist;
  std::optional<FileImmutability::Flags> resourceValues;
  QByteArray shellPath;
};

// Distinct paths in the order first met.
class InfoList {
 public:
  void add(const QByteArray& path) {
    if (seen_.contains(path)) return;
    seen_.insert(path);
    infos_.emplace_back(path);
  }
  const std::vector<ShellURLInfo>& infos() const { return infos_; }

 private:
  QSet<QByteArray> seen_;
  std::vector<ShellURLInfo> infos_;
};

QByteArray withoutTrailingSlashes(QByteArray path) {
  while (path.size() > 1 && path.endsWith('/')) path.chop(1);
  return path;
}

void appendClearing(QByteArray& text, const ShellURLInfo& info) {
  if (!info.isExist || !info.resourceValues) return;
  if (info.resourceValues->immutable) text += "chattr -i -- " + info.shellPath + '\n';
  if (info.resourceValues->appendOnly) text += "chattr -a -- " + info.shellPath + '\n';
}

// Append-only first: ext4 lets no other flag change on an immutable entry.
void appendSettingBack(QByteArray& text, const ShellURLInfo& info) {
  if (info.resourceValues->appendOnly) text += "chattr +a -- " + info.shellPath + '\n';
  if (info.resourceValues->immutable) text += "chattr +i -- " + info.shellPath + '\n';
}

bool isWithin(const QByteArray& path, const QByteArray& folder) {
  return path == folder || path.startsWith(folder.endsWith('/') ? folder : folder + '/');
}

}  // namespace

QByteArray RemovePermanentlyBashScript::buildScript() const {
  InfoList items;
  InfoList parents;
  for (const QByteArray& given : paths_) {
    const QByteArray path = withoutTrailingSlashes(given);
    items.add(path);
    parents.add(ShellPathUtil::parentFolder(path));
  }

  QByteArray text;
  for (const ShellURLInfo& parent : parents.infos()) appendClearing(text, parent);
  for (const ShellURLInfo& item : items.infos()) {
    if (!item.isExist) continue;
    appendClearing(text, item);
    text += "rm -rf --one-file-system -- " + item.shellPath + '\n';
  }
  // A parent that is itself removed has nothing left to lock.
  for (const ShellURLInfo& parent : parents.infos()) {
    if (!parent.isExist || !parent.isLocked()) continue;
    bool removed = false;
    for (const ShellURLInfo& item : items.infos()) removed = removed || (item.isExist && isWithin(parent.path, item.path));
    if (!removed) appendSettingBack(text, parent);
  }
  return text;
}
