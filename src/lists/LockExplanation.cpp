/*
 * Turns a lock verdict into the text a locked row explains itself with. The reason's kind picks
 * the message and isDirectory picks between its folder and file wording. make builds on
 * infoMessage, so a verdict without a message yields no explanation, and only the two hidden kinds
 * also get popover content with a button.
 */
#include "lists/LockExplanation.h"

#include "lists/VolumeContentContainerLocalizable.h"

using Localizable = VolumeContentContainerLocalizable;
using Kind = SelectionLockReason::Kind;

std::optional<QString> LockExplanation::infoMessage(const SelectionAvailabilityType& verdict) {
  if (!verdict.isLocked()) return std::nullopt;
  const bool folder = verdict.reason.isDirectory;
  switch (verdict.reason.kind) {
    case Kind::isHidden:
      return folder ? Localizable::folderIsHiddenInfoMessage() : Localizable::fileIsHiddenInfoMessage();
    case Kind::isTopHidden:
      return folder ? Localizable::folderIsLocatedInHiddenFolderInfoMessage()
                    : Localizable::fileIsLocatedInHiddenFolderInfoMessage();
    case Kind::isSystem:
      return folder ? Localizable::folderRequiredForTheSystemInfoMessage()
                    : Localizable::fileRequiredForTheSystemInfoMessage();
    case Kind::topSelected:
      // The same wording serves files and folders here, as it does for isCloudStored.
      return Localizable::fileLocatedInTheSelectedFolderInfoMessage();
    // Still an engaged optional, so make returns an explanation, one with no words and no info.
    case Kind::specialSystemItem:
      return QString();
    case Kind::isCloudStored:
      return Localizable::isCloudStoredFileInfoMessage();
  }
  return std::nullopt;
}

std::optional<LockExplanation> LockExplanation::make(const SelectionAvailabilityType& verdict,
                                                     std::function<void()> showPreferences) {
  std::optional<QString> message = infoMessage(verdict);
  if (!message) return std::nullopt;
  LockExplanation explanation;
  explanation.message_ = *message;
  const Kind kind = verdict.reason.kind;
  if (kind == Kind::isHidden || kind == Kind::isTopHidden) {
    // Filling info_ also switches messageWidth() from none to 420. For the other kinds the
    // showPreferences callback is dropped unused.
    explanation.info_.emplace(*message, std::nullopt, std::nullopt, Localizable::goToBiggestButtonTitle(),
                              std::move(showPreferences));
  }
  return explanation;
}
