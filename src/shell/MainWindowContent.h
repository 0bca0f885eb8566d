#pragma once

#include "selected/FilesDraggableView.h"
#include "shell/ElidedLabel.h"
#include "shell/MainWindowLayout.h"

class AnimView;
class QHBoxLayout;
class PMProgressIndicator;
class QMProgressIndicator;
class RadialView;
class ResizePanelView;
class VolumesTableView;

// The main window's content as its layout gives it: the volumes sidebar on
// the left, the diagram with the scan's progress below it in the middle, and
// the resizable side panel on the right that holds the right pane. Folders
// dropped on it go to its delegate.
class MainWindowContent : public FilesDraggableView {
  Q_OBJECT

 public:
  // Room left at the top for the window's own buttons and menu.
  static constexpr int kTitleRowHeight = 44;
  static constexpr int kSidebarWidth = MainWindowLayout::kSidebarWidth;
  // The bar under the diagram keeps the walk's count whole up to this count
  // and its progress bar at least this wide: where one row does not hold
  // them, the count takes a line of its own above.
  static constexpr int kLargestProgressCount = 9'999'999;
  static constexpr int kProgressBarLeastWidth = 48;

  explicit MainWindowContent(QWidget* parent = nullptr);

  VolumesTableView* sidebarTable() const { return sidebarTable_; }
  RadialView* radialView() const { return radialView_; }
  AnimView* animView() const { return animView_; }
  PMProgressIndicator* progress() const { return progress_; }
  QMProgressIndicator* spinner() const { return spinner_; }
  ElidedLabel* status() const { return status_; }
  QWidget* sidebar() const { return sidebar_; }
  QWidget* sidePanel() const { return sidePanel_; }
  ResizePanelView* resizeGrip() const { return resizeGrip_; }
  // Where the right pane's view goes.
  QWidget* rightPaneContainer() const { return rightPaneContainer_; }
  // Where the Selected panel goes, at the bottom of the side panel.
  QWidget* selectedPanelContainer() const { return selectedPanelContainer_; }
  // Where the extra-tools strip goes, at the right end of the bottom bar.
  QWidget* supportBtnsContainer() const { return supportBtnsContainer_; }

  // Restores the side panel's remembered width for the window's width.
  void restoreSidePanelWidth();
  // Shares the width between the sidebar, the diagram and the side panel
  // again; every resize does so by itself.
  void applyWidths();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildSidebar();
  QWidget* buildDiagramArea();
  QWidget* buildSidePanel();
  // The grip follows the side panel's left edge.
  void placeResizeGrip();
  // What the bar under the diagram needs to hold a walk's largest count,
  // the spinner, the progress bar and the support buttons in one row.
  int scanBarOneRowWidth() const;
  // Gives the count a row of its own above the others where one row is too
  // narrow for it, and takes it back into the row where there is room.
  void arrangeScanBar();

  QWidget* sidebar_ = nullptr;
  VolumesTableView* sidebarTable_ = nullptr;
  RadialView* radialView_ = nullptr;
  AnimView* animView_ = nullptr;
  PMProgressIndicator* progress_ = nullptr;
  QMProgressIndicator* spinner_ = nullptr;
  ElidedLabel* status_ = nullptr;
  QWidget* bottomBar_ = nullptr;
  QHBoxLayout* countRow_ = nullptr;
  QHBoxLayout* barRow_ = nullptr;
  QWidget* sidePanel_ = nullptr;
  ResizePanelView* resizeGrip_ = nullptr;
  QWidget* rightPaneContainer_ = nullptr;
  QWidget* selectedPanelContainer_ = nullptr;
  QWidget* supportBtnsContainer_ = nullptr;
};
