#pragma once

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "diagram/DiagramObject.h"

class RadialController;

// What the diagram asks of the file manager and the preview: reveal items,
// show their properties, preview them. With no objects given, the pointed
// item, or else the first selected one. Part of the diagram's controller.
class FileManagerActions {
 public:
  // Shows the objects in the Quick Look panel.
  using QuickLookOpener = std::function<void(const std::vector<DiagramObject>& objects)>;
  // Whether the Quick Look panel is on screen; without an answer it never is.
  using QuickLookVisibility = std::function<bool()>;
  using Objects = std::optional<std::vector<DiagramObject>>;

  explicit FileManagerActions(RadialController& diagram) : diagram_(diagram) {}
  FileManagerActions(const FileManagerActions&) = delete;
  FileManagerActions& operator=(const FileManagerActions&) = delete;

  void setQuickLookOpener(QuickLookOpener opener) { quickLookOpener_ = std::move(opener); }
  void setQuickLookVisibility(QuickLookVisibility visible) { quickLookVisible_ = std::move(visible); }

  // The path that stands for an object; none for what has no path.
  std::optional<QByteArray> getFullPathForObject(const DiagramObject& object) const;
  void openFileItemsInFinder(const Objects& objects);
  void openItemInfoInFinder(const Objects& objects);
  void openFileItemsInFinder(const QStringList& paths);
  void openItemInfoInFinder(const QStringList& paths);
  void openQuickLookInFinder(const std::vector<DiagramObject>& objects);
  void openQuickLookInFinderIfVisible(const std::vector<DiagramObject>& objects);

 private:
  QStringList pathsForFinder(const Objects& objects) const;

  RadialController& diagram_;
  QuickLookOpener quickLookOpener_;
  QuickLookVisibility quickLookVisible_;
};
