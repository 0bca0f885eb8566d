#pragma once

#include "diagram/RDAnimation.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "ScanTreeFixture.h"
#include "desktop/SystemSoundPlayer.h"
#include "diagram/CollectionOperationListener.h"
#include "diagram/DiagramAnimLayer.h"
#include "diagram/DiagramCollection.h"
#include "diagram/DiagramFolderBrowser.h"
#include "diagram/DiagramRightPane.h"
#include "diagram/DiagramTreeController.h"
#include "diagram/HoverInfoPanel.h"
#include "diagram/RadialController.h"
#include "diagram/RadialView.h"
#include "diagram/RingGeometry.h"
#include "diagram/SectorItem.h"
#include "foundation/RateDialog.h"
#include "scan/ScannedFolderRoot.h"
#include "settings/UserDefaults.h"

// The neighbours of the diagram controller, with what they were told.
struct FakeCollection : DiagramCollection {
  bool reviewVisible = false;
  int updates = 0;
  std::weak_ptr<CollectionOperationListener> listener;
  bool isReviewWindowVisible() const override { return reviewVisible; }
  void updateState() override { ++updates; }
  void setCurrentOperationListener(std::weak_ptr<CollectionOperationListener> value) override { listener = value; }
};

struct FakeFolderBrowser : DiagramFolderBrowser {
  int64_t unscannedFiles = 0;
  int64_t unscannedFolders = 0;
  int scanUpdates = 0;
  void updateDuringTheScanWithItem(const DiagramObject&) override { ++scanUpdates; }
  int64_t countOfUnscannedFiles() const override { return unscannedFiles; }
  int64_t countOfUnscannedFolders() const override { return unscannedFolders; }
};

struct FakeRightPane : DiagramRightPane {
  std::shared_ptr<FakeFolderBrowser> browser = std::make_shared<FakeFolderBrowser>();
  std::weak_ptr<DiagramRightPaneListener> listener;
  FolderSystemItem* shownRoot = nullptr;
  int segment = -1;
  void setListener(std::weak_ptr<DiagramRightPaneListener> value) override { listener = value; }
  void setRoot(FolderSystemItem* root, std::shared_ptr<RootViewState>) override { shownRoot = root; }
  void updatePathWithRoot(const std::shared_ptr<VolumeFolderProtocol>&) override {}
  std::shared_ptr<DiagramFolderBrowser> outlineVC() override { return browser; }
  std::shared_ptr<BiggestFilesController> biggestVC() override { return nullptr; }
  int selectedSegment() const override { return std::max(segment, 0); }
  void setSelectedSegment(int value) override { segment = value; }
};

struct FakeTreeController : DiagramTreeController {
  std::shared_ptr<FakeCollection> collection = std::make_shared<FakeCollection>();
  std::shared_ptr<FakeRightPane> pane = std::make_shared<FakeRightPane>();
  std::optional<QByteArray> processing;
  std::vector<QByteArray> scansAsked;
  std::shared_ptr<DiagramCollection> getCollection() override { return collection; }
  std::optional<QByteArray> getProcessingVol() const override { return processing; }
  std::shared_ptr<DiagramRightPane> noScannedStateController() override { return pane; }
  int scanningStateObserverState() const override { return processing ? 2 : 0; }
  void doScanFolder(const QByteArray& path) override { scansAsked.push_back(path); }
  std::vector<std::string> actions;
  void selectVolumeByName(const QByteArray& path) override { actions.push_back("select " + path.toStdString()); }
  void stopAction() override { actions.push_back("stop"); }
  void startAction() override { actions.push_back("start"); }
};

struct FakePanel : HoverInfoPanel {
  QString text, size, caption, note;
  QByteArray path;
  bool shown = false;
  int fills = 0;
  std::optional<QPointF> placedAt;
  void setPathText(const QString& t, const QString& s, const QByteArray& p, const QString& c,
                   const QString& n) override {
    text = t;
    size = s;
    path = p;
    caption = c;
    note = n;
    shown = true;
    ++fills;
  }
  void setFrameTopLeftPoint(QPointF point, float) override { placedAt = point; }
  void showPanel() override { shown = true; }
  void hidePanel() override { shown = false; }
};

struct FakeAnimLayer : DiagramAnimLayer {
  bool pulsing = false;
  bool pulseShown = false;
  bool hidden = false;
  int starts = 0;
  void showScanningAnimation(bool show) override { pulseShown = show; }
  void RecalcAnimationParameters() override {}
  void StartAnimation() override {
    pulsing = true;
    ++starts;
  }
  void StopAnimation() override { pulsing = false; }
  bool isHidden() const override { return hidden; }
};

struct FakeSoundPlayer : SystemSoundPlayer {
  QStringList played;
  void playSystemSound(const QString& name) override { played << name; }
};

// How many pixels of two pictures of one size differ by more than
// `tolerance` in a channel.
inline int differingPixels(const QImage& one, const QImage& other, int tolerance = 48) {
  int differing = 0;
  for (int y = 0; y < one.height(); ++y) {
    for (int x = 0; x < one.width(); ++x) {
      const QRgb p = one.pixel(x, y), q = other.pixel(x, y);
      const int delta = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                  std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
      if (delta > tolerance) ++differing;
    }
  }
  return differing;
}

// The pixels (of 400 by 400) by which a drill's first or last frame may
// differ from the diagram it leaves or reaches: the root disc drawn without
// its shading and the edges of sectors drawn twice. A sector drawn on the
// wrong ring or at the wrong angle changes some 20,000.
inline constexpr int kDrillFrameSlack = 8000;

// A diagram controller with its neighbours, drawing into a square of
// `side` points, with a clock the test moves.
struct DiagramFixture {
  explicit DiagramFixture(double side = 400.0) {
    UserDefaults::setStandard(std::make_shared<MemoryUserDefaults>());
    RateDialog::resetCachedValuesForTesting();
    SystemSoundPlayer::setShared(sounds);
    controller = std::make_shared<RadialController>([this] { return now; });
    controller->setTreeController(treeController);
    controller->setPanelController(panel);
    controller->setAnimView(animLayer);
    controller->awakeFromNib();
    controller->setPointerLocator([this] { return pointer; });
    controller->setAnimationStartedListener([this](const std::shared_ptr<RDAnimation>& started) { animation = started; });
    controller->initRadialParameters(QRectF(0, 0, side, side));
  }
  ~DiagramFixture() { SystemSoundPlayer::setShared(nullptr); }

  // Makes `view` the diagram's view, 400 by 400.
  void attach(RadialView& view) {
    view.resize(400, 400);
    view.setController(controller);
    controller->setView(&view);
  }
  void show(FolderSystemItem* folder) { controller->setRoot(ScannedFolderRoot::make(folder), true, true); }
  // The point at fraction k on the radius halfway through ring `ring`.
  QPointF inRing(int ring, double k) const {
    const RingGeometry& g = controller->geometry();
    return g.pointAt((g.radiusAt(ring - 1) + g.radiusAt(ring)) / 2.0, k);
  }
  QImage paint() const {
    QImage image(static_cast<int>(side()), static_cast<int>(side()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    controller->DrawRadialSructure(painter, QRectF(image.rect()));
    return image;
  }
  double side() const { return controller->geometry().center().x() * 2.0; }
  int rings() const { return controller->geometry().subLevels(); }
  // Moves the pointer to `point`, as the view would.
  bool moveTo(QPointF point) {
    pointer = point;
    QRectF changed;
    return controller->OperateMouseMoveByPoint(point, &changed);
  }
  bool moveTo(int ring, double k) { return moveTo(inRing(ring, k)); }
  // Moves the pointer just inside the start of the sector of `item` (the
  // centre for the root).
  bool pointAt(FileSystemItem* item) {
    SectorItem sector;
    if (!controller->fillSectorItem(sector, DiagramObject::forItem(item))) return false;
    if (sector.m_nSubLevel() == 0) return moveTo(controller->geometry().center());
    return moveTo(sector.m_nSubLevel(), sector.m_dSkAngle() + 1e-4);
  }
  // What ring `ring` shows at fraction k of the turn.
  DiagramObject objectAt(int ring, double k) const { return controller->getItemByPoint(inRing(ring, k)).object; }
  FileSystemItem* itemAt(int ring, double k) const { return objectAt(ring, k).item(); }
  // Where the free-space sector begins, as a fraction of the turn; 1 when
  // none shows.
  double freeSectorStart() const {
    const auto isFree = [this](double k) { return objectAt(1, k).kind() == DiagramObject::Kind::freeSpace; };
    if (!isFree(0.999999)) return 1.0;
    double used = 0.0, free = 0.999999;
    for (int step = 0; step < 40; ++step) {
      const double middle = (used + free) / 2.0;
      (isFree(middle) ? free : used) = middle;
    }
    return free;
  }
  // One frame of the animation the diagram runs (1.0 ends it); nothing
  // when none runs.
  void frame(float progress) {
    if (const auto running = animation.lock(); running && controller->isRDAnimating()) {
      running->setCurrentProgress(progress);
    }
  }
  void finishAnimation() { frame(1.0f); }
  // What the context menu is told is pointed at, space markers included.
  const DiagramObject& pointed() const { return controller->contextMenuContollerGetCurrentPointedSector()->m_pItem(); }

  double now = 1000.0;
  std::optional<QPointF> pointer;
  std::shared_ptr<FakeTreeController> treeController = std::make_shared<FakeTreeController>();
  std::shared_ptr<FakePanel> panel = std::make_shared<FakePanel>();
  std::shared_ptr<FakeAnimLayer> animLayer = std::make_shared<FakeAnimLayer>();
  std::shared_ptr<FakeSoundPlayer> sounds = std::make_shared<FakeSoundPlayer>();
  std::shared_ptr<RadialController> controller;
  // The last animation the diagram started.
  std::weak_ptr<RDAnimation> animation;
};

// /scan holds a (600: a/b 400, a/c 200) and d (400), totalled and sorted.
struct NestedTree : TreeFixture {
  NestedTree() {
    top = root("/scan");
    a = folder(top, "a");
    b = folder(a, "b");
    file(b, "b1", 400);
    file(a, "c", 200);
    d = file(top, "d", 400);
    finish(top);
  }
  FolderSystemItem* top;
  FolderSystemItem* a;
  FolderSystemItem* b;
  FileSystemItem* d;
};

// The nested tree shown: a spans 0.0 to 0.6 on ring 1, d 0.6 to 1.0.
struct NestedTreeFixture : DiagramFixture, NestedTree {
  NestedTreeFixture() { show(top); }
  QPointF centre() const { return controller->geometry().center(); }
  bool click(QPointF point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    controller->LMouseDown(point);
    return controller->LMouseClick(point, modifiers);
  }
};
