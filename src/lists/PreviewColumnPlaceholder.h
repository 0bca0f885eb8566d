#pragma once

#include <QWidget>
#include <vector>

class FileSystemItem;
class QLabel;

// The last column of the folder browser until the preview panel exists:
// it names what is selected (one name, or how many items).
class PreviewColumnPlaceholder : public QWidget {
 public:
  explicit PreviewColumnPlaceholder(QWidget* parent = nullptr);

  void configureWithItems(const std::vector<FileSystemItem*>& items);
  const std::vector<FileSystemItem*>& items() const { return items_; }

 private:
  QLabel* label_;
  std::vector<FileSystemItem*> items_;
};
