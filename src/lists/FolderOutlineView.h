#pragma once

#include "lists/HighlightingListView.h"

// The view inside a folder column: a flat list that has, besides what every
// list's table does, a disabled mode in which it takes no hover, no focus
// and no click: a press is reported to the listener instead and the
// pointer is a hand.
class FolderOutlineView : public HighlightingListView {
  Q_OBJECT

 public:
  explicit FolderOutlineView(QWidget* parent = nullptr);
  ~FolderOutlineView() override;

  bool ignoreMouseEvents() const { return ignoreMouseEvents_; }
  // Entering the disabled mode clears the hover outline at once.
  void setIgnoreMouseEvents(bool ignore);
  void resetHighlight();

  void tableViewHighlightController(TableViewHighlightController& controller, int row) override;

 protected:
  bool tracksPointer() const override { return !ignoreMouseEvents_; }
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void highlightedRowDidChange(int row);

  bool ignoreMouseEvents_ = false;
  Qt::FocusPolicy enabledFocusPolicy_ = Qt::StrongFocus;
};
