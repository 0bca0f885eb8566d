#pragma once

#include <QRect>
#include <QSize>

// How the main window shares its width between the volumes sidebar, the
// diagram and the side panel, and how large the window opens. The panel is
// never narrower than what shows a list and the preview beside it whole
// (measured in this platform's fonts), and by default shows two folder
// columns of the browser whole; the sidebar gives up room first when
// the window is narrow; the diagram keeps a least width. The width the user
// gives the panel is remembered as its width in a window of the default
// width: a wider window shares its extra room between the diagram and the
// panel, a narrower one takes it from both, and the panel always fits.
class MainWindowLayout {
 public:
  struct Widths {
    int sidebar = 0;
    int diagram = 0;
    int panel = 0;
  };

  static constexpr int kSidebarWidth = 312;
  static constexpr int kSidebarMinimumWidth = 200;
  static constexpr int kDiagramMinimumWidth = 250;
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 800;
  static constexpr int kMinimumHeight = 500;
  // The panel's part of the room a window gains or loses.
  static constexpr double kPanelShareOfRoom = 0.5;
  // The panel's own strip on its left edge, where the grip lies.
  static constexpr int kGripWidth = 6;

  static int panelMinimumWidth();
  static int panelDefaultWidth();
  static int minimumWidth();
  static QSize defaultSize() { return {kDefaultWidth, kDefaultHeight}; }
  static QSize minimumSize() { return {minimumWidth(), kMinimumHeight}; }

  // The sidebar's width in a window of `windowWidth`.
  static int sidebarWidth(int windowWidth);
  // The widest panel a window of `windowWidth` allows.
  static int panelMaximumWidth(int windowWidth);
  // The three widths for a window of `windowWidth` and a remembered panel
  // width; they always add up to the window's width.
  static Widths split(int windowWidth, double storedPanelWidth);
  // What to remember for a panel of `panelWidth` in a window of
  // `windowWidth`: the width it has again in that window.
  static double storedWidthFor(double panelWidth, int windowWidth);

  // The window at its default size, made smaller where the screen's
  // available area is smaller, centred in that area.
  static QRect initialFrame(const QRect& available);
  // The least size, made smaller where the available area is smaller.
  static QSize minimumSizeWithin(const QRect& available);

 private:
  static Widths splitBelowLeastWidth(int windowWidth);
};
