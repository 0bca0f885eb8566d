#include "shell/NoScannedVolumeViewController.h"

#include <QFile>
#include <QGridLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "diagram/DiagramRightPaneListener.h"
#include "lists/BiggestFilesViewController.h"
#include "lists/ListProxyController.h"
#include "lists/OutlineColumnsController.h"
#include "lists/RadialBiggestFilesDiagram.h"
#include "lists/RadialBrowserDiagram.h"
#include "lists/RadialContextMenuDiagram.h"
#include "lists/SelectionPreviewPanel.h"
#include "lists/VolumeStateObject.h"
#include "platform/MainThread.h"
#include "scan/FolderSystemItem.h"
#include "scan/ItemRef.h"
#include "scan/TopLevelItem.h"
#include "scan/VolumeFolderProtocol.h"

std::shared_ptr<NoScannedVolumeViewController> NoScannedVolumeViewController::create() {
  std::shared_ptr<NoScannedVolumeViewController> pane(new NoScannedVolumeViewController);
  pane->weakSelf_ = pane;
  pane->wake();
  return pane;
}

NoScannedVolumeViewController::NoScannedVolumeViewController()
    : view_(new QWidget),
      filesContainer_(new QWidget(view_)),
      outlineVC_(OutlineColumnsController::create()),
      biggestVC_(new BiggestFilesViewController) {
  biggestVC_->setPreviewFactory([] { return std::make_unique<SelectionPreviewPanel>(); });
  auto* layout = new QVBoxLayout(view_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(filesContainer_, 1);
  new QGridLayout(filesContainer_);
  filesContainer_->layout()->setContentsMargins(0, 0, 0, 0);
}

NoScannedVolumeViewController::~NoScannedVolumeViewController() {
  // The browser's strip may sit in the view; it goes with the browser.
  outlineVC_->removeFromContainer();
  // So may the biggest-files list; deleting it takes it out.
  delete biggestVC_.data();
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
  biggestVC_->setScanningState(observer);
  outlineVC_->setScanningState(std::move(observer));
}

void NoScannedVolumeViewController::setColumnDelegate(std::weak_ptr<OutlineListConrtollerDelegate> delegate) {
  // The biggest-files list's Tab reaches the same window through its diagram.
  windowDelegate_ = delegate;
  outlineVC_->setDelegate(std::move(delegate));
}

void NoScannedVolumeViewController::setListProxyController(const std::shared_ptr<ListProxyController>& proxy) {
  listProxyController_ = proxy;
  if (!proxy) return;
  proxy->setOutline(outlineVC_);
  proxy->setBiggest(biggestVC_);
  proxy->setListener(std::weak_ptr<ListProxyControllerListener>(weakSelf_.lock()));
}

std::shared_ptr<BiggestFilesController> NoScannedVolumeViewController::biggestVC() { return biggestVC_->scanObject(); }

void NoScannedVolumeViewController::temp_assignWithRadialController(const std::shared_ptr<RadialController>& controller) {
  diagramSelection_ = std::make_shared<RadialBrowserDiagram>(controller);
  outlineVC_->setSelectionDiagram(diagramSelection_);
  // The columns' hover, drill-in, scans and file commands go to the same diagram.
  columnDiagram_ = std::make_shared<RadialContextMenuDiagram>(controller);
  outlineVC_->setRadialController(columnDiagram_);
  biggestDiagram_ = std::make_shared<RadialBiggestFilesDiagram>(controller, windowDelegate_);
  biggestVC_->setRadialController(biggestDiagram_);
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
    removeBiggestList();
    outlineVC_->removeFromContainer();
    return;
  }
  if (rescan) {
    if (const auto proxy = listProxyController()) {
      proxy->reloadWithSaveSelection(false);
    } else {
      outlineVC_->reload(false);
    }
  }
  switchList(segment_);
}

void NoScannedVolumeViewController::animateSwitchToScannedStateWithItem(
    const std::shared_ptr<VolumeFolderProtocol>& root) {
  updateWithItem(root, false);
}

void NoScannedVolumeViewController::switchList(int segment) {
  if (segment == 1 && !biggestVC_->parentWidget()) {
    outlineVC_->removeFromContainer();
    filesContainer_->layout()->addWidget(biggestVC_);
    biggestVC_->show();
  } else if (segment == 0 && !outlineVC_->isVisible()) {
    removeBiggestList();
    outlineVC_->addTo(filesContainer_);
  }
}

void NoScannedVolumeViewController::removeBiggestList() {
  if (!biggestVC_->parentWidget()) return;
  biggestVC_->hide();
  biggestVC_->setParent(nullptr);
}

void NoScannedVolumeViewController::segmentSelected(int index) {
  const bool hadFocus = biggestVC_->isFirstResponder() || outlineVC_->isFirstResponder();
  segment_ = index;
  switchList(index);
  if (index == 0) {
    if (cachedRoot_ && stateObject_) outlineVC_->setWithRoot(cachedRoot_, stateObject_);
    if (hadFocus) outlineVC_->restoreActiveColumnWithMakeActive(true);
  } else {
    biggestVC_->didBecomeVisible(hadFocus);
  }
  if (const auto proxy = listProxyController()) proxy->updateActiveControllerType(index == 0 ? 0 : 1);
}

void NoScannedVolumeViewController::makeActive() {
  if (segment_ != 0) {
    if (biggestVC_->parentWidget()) biggestVC_->didBecomeVisible(true);
  } else if (outlineVC_->isVisible()) {
    outlineVC_->restoreActiveColumnWithMakeActive(true);
  }
}

void NoScannedVolumeViewController::setRoot(FolderSystemItem* root, std::shared_ptr<RootViewState> state) {
  const bool changed = root != cachedRoot_;
  cachedRoot_ = root;
  stateObject_ = std::dynamic_pointer_cast<VolumeStateObject>(state);
  outlineVC_->setWithRoot(root, stateObject_);
  // The biggest-files list follows on the next turn, with the root shown
  // by then; the block keeps this root's tree alive until it runs.
  MainThread::dispatchAsync([weak = weakSelf_, held = ItemRef(root)] {
    if (const auto self = weak.lock()) self->biggestVC_->updateWithItem(self->cachedRoot_);
  });
  if (!changed) return;
  if (segment_ == 0) {
    outlineVC_->restoreActiveColumnWithMakeActive(false);
  } else {
    biggestVC_->didBecomeVisible(false);
  }
}

std::shared_ptr<DiagramFolderBrowser> NoScannedVolumeViewController::outlineVC() { return outlineVC_; }
