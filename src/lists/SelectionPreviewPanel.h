#pragma once

#include <QPointer>

#include "lists/PreviewViewController.h"
#include "lists/SelectionPreview.h"

// The preview panel as a list drives it: the panel's view, owned here.
class SelectionPreviewPanel : public SelectionPreview {
 public:
  SelectionPreviewPanel();
  ~SelectionPreviewPanel() override;

  QWidget* view() override;
  void configureWithItems(const std::vector<FileSystemItem*>& items) override;
  PreviewViewController* panel() const { return panel_.data(); }

 private:
  QPointer<PreviewViewController> panel_;
};
