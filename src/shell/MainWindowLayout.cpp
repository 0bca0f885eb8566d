#include "shell/MainWindowLayout.h"

#include <algorithm>
#include <cmath>

#include "lists/ListMetrics.h"

int MainWindowLayout::panelMinimumWidth() { return kGripWidth + ListMetrics::paneMinimumWidth(); }

int MainWindowLayout::panelDefaultWidth() {
  const int listAndPreview = ListMetrics::paneMinimumWidth() - ListMetrics::previewMinimumWidth() + ListMetrics::previewWidth();
  // The folder browser shows two whole columns side by side.
  return kGripWidth + std::max(listAndPreview, 2 * ListMetrics::columnWidth());
}

int MainWindowLayout::minimumWidth() { return kSidebarMinimumWidth + kDiagramMinimumWidth + panelMinimumWidth(); }

int MainWindowLayout::sidebarWidth(int windowWidth) {
  return std::clamp(windowWidth - kDiagramMinimumWidth - panelMinimumWidth(), kSidebarMinimumWidth, kSidebarWidth);
}

int MainWindowLayout::panelMaximumWidth(int windowWidth) {
  return std::max(panelMinimumWidth(), windowWidth - sidebarWidth(windowWidth) - kDiagramMinimumWidth);
}

MainWindowLayout::Widths MainWindowLayout::split(int windowWidth, double storedPanelWidth) {
  windowWidth = std::max(windowWidth, 0);
  if (windowWidth < minimumWidth()) return splitBelowLeastWidth(windowWidth);
  if (!std::isfinite(storedPanelWidth)) storedPanelWidth = panelDefaultWidth();
  const double wanted = storedPanelWidth + kPanelShareOfRoom * (windowWidth - kDefaultWidth);
  Widths widths;
  widths.sidebar = sidebarWidth(windowWidth);
  widths.panel = static_cast<int>(
      std::lround(std::clamp(wanted, double(panelMinimumWidth()), double(panelMaximumWidth(windowWidth)))));
  widths.diagram = windowWidth - widths.sidebar - widths.panel;
  return widths;
}

// A window below its least size (on a screen smaller than that, as 1600x1000
// at twice the scale): the panel keeps what shows a list and the preview
// whole, and the sidebar and the diagram share the rest in the proportion of
// their least widths, so that neither vanishes and nothing lies under
// anything else.
MainWindowLayout::Widths MainWindowLayout::splitBelowLeastWidth(int windowWidth) {
  Widths widths;
  widths.panel = std::min(panelMinimumWidth(), windowWidth);
  const int rest = windowWidth - widths.panel;
  widths.sidebar = rest * kSidebarMinimumWidth / (kSidebarMinimumWidth + kDiagramMinimumWidth);
  widths.diagram = rest - widths.sidebar;
  return widths;
}

double MainWindowLayout::storedWidthFor(double panelWidth, int windowWidth) {
  return panelWidth - kPanelShareOfRoom * (windowWidth - kDefaultWidth);
}

QSize MainWindowLayout::minimumSizeWithin(const QRect& available) {
  if (!available.isValid()) return minimumSize();
  return minimumSize().boundedTo(available.size());
}

QRect MainWindowLayout::initialFrame(const QRect& available) {
  if (!available.isValid()) return QRect(QPoint(120, 80), defaultSize());
  const QSize size = defaultSize().boundedTo(available.size());
  QRect frame(QPoint(), size);
  frame.moveCenter(available.center());
  return frame;
}
