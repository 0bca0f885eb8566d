#include "shell/NoScannedVolumeViewController.h"

#include <QFile>
#include <QGridLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "diagram/DiagramRightPaneListener.h"
#include "lists/OutlineColumnsController.h"
#include "lists/RadialBrowserDiagram.h"
#include "lists/RadialContextMenuDiagram.h"
#include "lists/VolumeStateObject.h"
#include "scan/TopLevelItem.h"
#include "scan/VolumeFolderProtocol.h"

std::shared_ptr<NoScannedVolumeViewController> NoScannedVolumeViewController::create() {
  std::shared_ptr<NoScannedVolumeViewController> pane(new NoScannedVolumeViewController);
  pane->weakSelf_ = pane;
  pane->wake();
  return pane;
}

NoScannedVolumeViewController::NoScannedVolumeViewController()
    : view_(new QWidget), filesContainer_(new QWidget(view_)), outlineVC_(OutlineColumnsController::create()) {
  auto* layout = new QVBoxLayout(view_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(filesContainer_, 1);
  new QGridLayout(filesContainer_);
  filesContainer_->layout()->setContentsMargins(0, 0, 0, 0);
}

NoScannedVolumeViewController::~NoScannedVolumeViewController() {
  // The browser's strip may sit in the view; it goes with the browser.
  outlineVC_->removeFromContainer();
  delete view_.data();
}

void NoScannedVolumeViewController::wake() {
  // A folder the browser proposes becomes a path press for the diagram,
  // which then shows that folder.
  outlineVC_->setProposeRootBlock([weak = weakSelf_](const std::shared_ptr<VolumeFolderProtocol>& item) {
    const auto self = weak.lock();
    if (!self || !item) return;
    const QByteArray path = item->getFullPath();
    const auto listener = self->listener_.lock();
    if (path.isEmpty() || !listener) return;
    listener->onPathComponentPressedWithUrl(QUrl::fromLocalFile(QFile::decodeName(path)));
  });
}

void NoScannedVolumeViewController::setScanningState(std::shared_ptr<ScanningInfoObserver> observer) {
  outlineVC_->setScanningState(std::move(observer));
}

void NoScannedVolumeViewController::setColumnDelegate(std::weak_ptr<OutlineListConrtollerDelegate> delegate) {
  outlineVC_->setDelegate(std::move(delegate));
}

void NoScannedVolumeViewController::temp_assignWithRadialController(const std::shared_ptr<RadialController>& controller) {
  diagramSelection_ = std::make_shared<RadialBrowserDiagram>(controller);
  outlineVC_->setSelectionDiagram(diagramSelection_);
  // The columns' hover, drill-in, scans and file commands go to the same diagram.
  columnDiagram_ = std::make_shared<RadialContextMenuDiagram>(controller);
  outlineVC_->setRadialController(columnDiagram_);
}

bool NoScannedVolumeViewController::isInContainer() const { return view_ && view_->parentWidget(); }

void NoScannedVolumeViewController::addToContainer(QWidget* container) {
  if (!view_ || !container) return;
  view_->setParent(container);
  if (!container->layout()) new QGridLayout(container);
  container->layout()->setContentsMargins(0, 0, 0, 0);
  container->layout()->addWidget(view_);
  view_->show();
}

void NoScannedVolumeViewController::updateWithItem(const std::shared_ptr<VolumeFolderProtocol>& root, bool rescan) {
  if (!root || std::dynamic_pointer_cast<TopLevelItem>(root)) {
    // An entry not scanned yet shows no list.
    outlineVC_->removeFromContainer();
    return;
  }
  if (rescan) outlineVC_->reload(false);
  switchList();
}

void NoScannedVolumeViewController::animateSwitchToScannedStateWithItem(
    const std::shared_ptr<VolumeFolderProtocol>& root) {
  updateWithItem(root, false);
}

void NoScannedVolumeViewController::switchList() {
  if (!outlineVC_->isVisible()) outlineVC_->addTo(filesContainer_);
}

void NoScannedVolumeViewController::makeActive() {
  if (outlineVC_->isVisible()) outlineVC_->restoreActiveColumnWithMakeActive(true);
}

void NoScannedVolumeViewController::setRoot(FolderSystemItem* root, std::shared_ptr<RootViewState> state) {
  const bool changed = root != cachedRoot_;
  cachedRoot_ = root;
  stateObject_ = std::dynamic_pointer_cast<VolumeStateObject>(state);
  outlineVC_->setWithRoot(root, stateObject_);
  if (changed) outlineVC_->restoreActiveColumnWithMakeActive(false);
}

std::shared_ptr<DiagramFolderBrowser> NoScannedVolumeViewController::outlineVC() { return outlineVC_; }
