#include "lists/SelectionPreviewPanel.h"

#include "lists/PreviewViewController.h"

SelectionPreviewPanel::SelectionPreviewPanel() : panel_(new PreviewViewController) {}

// The list may have placed the view; deleting it takes it out of there.
SelectionPreviewPanel::~SelectionPreviewPanel() { delete panel_.data(); }

QWidget* SelectionPreviewPanel::view() { return panel_.data(); }

void SelectionPreviewPanel::configureWithItems(const std::vector<FileSystemItem*>& items) {
  if (panel_) panel_->configureWithItems(items);
}
