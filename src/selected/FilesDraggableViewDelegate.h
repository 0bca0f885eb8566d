#pragma once

#include <QList>
#include <QUrl>

class FilesDraggableView;

// Receives the folders dropped on a FilesDraggableView.
class FilesDraggableViewDelegate {
 public:
  virtual ~FilesDraggableViewDelegate() = default;
  // `folders` are the dropped folders, in their dropped order; possibly none.
  virtual void filesDraggableView(FilesDraggableView& view, const QList<QUrl>& folders) = 0;
};
