/*
 * Follows the pointer over the diagram: a mouse move is hit-tested, the shared pointed sector is
 * overwritten with the hit, and the hover panel is shown, moved or hidden to match.
 * operateMouseMoveFromRadialView is the entry for the view and asks for a redraw of the changed
 * area, OperateMouseMoveByPoint adds the sound, and OperateMousePoint does the update itself. The
 * pointed sector belongs to the diagram's controller, so its old state has to be read before the
 * update. The panel is held weakly and is looked up again for each use.
 */
#include "diagram/SectorPointing.h"

#include <QCursor>

#include "desktop/SystemSoundPlayer.h"
#include "diagram/DiagramFolderBrowser.h"
#include "diagram/HoverInfoPanel.h"
#include "diagram/HoverTexts.h"
#include "diagram/RadialController.h"
#include "diagram/RootDiscPainter.h"
#include "diagram/SectorItem.h"
#include "foundation/RateDialog.h"
#include "scan/FolderPathSearch.h"
#include "scan/TopLevelItem.h"

namespace {

constexpr float kHoverDistance = 14.0f;
constexpr double kRedrawMargin = 0.25;

}  // namespace

bool SectorPointing::OperateMousePoint(QPointF point, QRectF* drawRect) {
  const SectorHitTest::Hit hit = diagram_.getItemByPoint(point);
  bool changed = false;
  SectorItem& pointed = *diagram_.pointedSector_;
  // The start is compared as well as the object, so the same item counts as changed when its
  // sector has moved.
  if (!(hit.object == pointed.m_pItem() && hit.start == pointed.m_dSkAngle())) {
    const bool hadItem = static_cast<bool>(pointed.m_pItem());
    QRectF bounds;
    // The old sector's bounds must be taken before the record is overwritten below, or its
    // highlight would stay on the screen.
    if (drawRect && hadItem) bounds = diagram_.getBoundsOfItem(pointed.m_pItem(), pointed.m_nSubLevel(), pointed.m_dSkAngle());
    if (drawRect && hit.object) {
      const QRectF fresh = diagram_.getBoundsOfItem(hit.object, hit.level, hit.start);
      bounds = hadItem ? bounds.united(fresh) : fresh;
    }
    pointed.setM_pItem(hit.object);
    pointed.setM_nSubLevel(hit.level);
    pointed.setM_dSkAngle(hit.start);
    // The pointed sector's stroke and glow reach beyond its outline.
    const double grow = kRedrawMargin + RootDiscPainter::focusReach();
    // Both sides grow, so a reach of 3 widens the rectangle by 3.25 on each side and by 6.5
    // across.
    if (drawRect) *drawRect = bounds.adjusted(-grow, -grow, grow, grow);
    // Moving from one empty place to another is no change; entering, leaving or switching sectors
    // is.
    changed = static_cast<bool>(hit.object) || hadItem;
  }
  // Runs even when the sector is the same, so the panel keeps up with the pointer inside one
  // sector. The position is asked for anew and may differ from the point that was hit-tested.
  const std::optional<QPointF> pointer = pointerLocationInView();
  if (pointer && liesInView(*pointer)) {
    ShowToolTipforItem(pointed.m_pItem(), toScreen(*pointer), kHoverDistance);
  } else {
    hidePanel();
  }
  return changed;
}

bool SectorPointing::OperateMouseMoveByPoint(QPointF point, QRectF* drawRect) {
  if (diagram_.isReviewWindowVisible()) return false;
  // A copy, because the update overwrites the record; a reference would compare the new object
  // with itself.
  const DiagramObject before = diagram_.pointedSector_->m_pItem();
  const bool changed = OperateMousePoint(point, drawRect);
  const DiagramObject& now = diagram_.pointedSector_->m_pItem();
  // No sound when the pointer leaves for an empty place, or when the same object merely has a new
  // start.
  if (changed && now && !(now == before) && RateDialog::playSoundBySelection()) playPointingSound(now);
  return changed;
}

void SectorPointing::playPointingSound(const DiagramObject& object) const {
  if (auto player = SystemSoundPlayer::shared()) {
    player->playSystemSound(isItemClickable(object) ? QStringLiteral("Pop") : QStringLiteral("Tink"));
  }
}

void SectorPointing::operateMouseMoveFromRadialView(QPointF pointInView) {
  // During an animation the pointed sector and the panel are left as they are.
  if (diagram_.isRDAnimating()) return;
  QRectF changedRect;
  if (OperateMouseMoveByPoint(pointInView, &changedRect) && diagram_.view_) diagram_.view_->setNeedsDisplaySelection(changedRect);
}

bool SectorPointing::isItemClickable(const DiagramObject& object) {
  switch (object.kind()) {
    case DiagramObject::Kind::sidebarEntry:
    case DiagramObject::Kind::occupiedSpace:
      return true;
    case DiagramObject::Kind::treeItem: {
      const FileSystemItem* item = object.item();
      // A folder is clickable unless it is a pack; an unscanned item is clickable whatever its
      // type.
      return (item->isDir() && !item->isPack()) || item->isUnscanned();
    }
    default:
      return false;
  }
}

void SectorPointing::ShowToolTipforItem(const DiagramObject& object, QPointF screenPoint, float distance) {
  // The locked pointer keeps the panel alive until this call ends.
  auto panel = panelController_.lock();
  if (diagram_.isReviewWindowVisible() || !RateDialog::showHintForSelectedItem()) {
    hidePanel();
    return;
  }
  // With nothing pointed at, the panel is hidden unless the regular hint is on, in which case it
  // gets a fixed text.
  if (!object) {
    if (!RateDialog::showRegularHint()) {
      hidePanel();
    } else if (panel) {
      panel->setFrameTopLeftPoint(screenPoint, distance);
      panel->setPathText(QStringLiteral("No selected item"), QStringLiteral(""), QByteArray(), QString(), QString());
    }
    return;
  }
  if (!panel) return;
  // The count is handed over as a callback, so the browser is asked only if the texts call for it.
  const HoverTexts::Sources sources{diagram_.root_, diagram_.getUnscannedScanningVolumeSize(), [this] { return unscannedItemsCount(); }};
  const std::optional<HoverText> texts = HoverTexts::forObject(object, sources);
  // The panel shows only with something to say about a pointed sector.
  if (!texts) {
    hidePanel();
    return;
  }
  // Placed before it is filled: filling shows it, and it must not show
  // first where it was last (or at the screen's corner).
  panel->setFrameTopLeftPoint(screenPoint, distance);
  panel->setPathText(texts->text, texts->size, texts->fullPath, texts->sizeCaption, texts->note);
  panel->showPanel();
}

std::optional<int64_t> SectorPointing::unscannedItemsCount() const {
  auto browser = diagram_.outlineListController();
  if (!browser) return std::nullopt;
  // Zero is a real answer here and differs from the empty one: 5 files and 2 folders give 7, none
  // of either gives 0.
  return browser->countOfUnscannedFiles() + browser->countOfUnscannedFolders();
}

FileSystemItem* SectorPointing::getItemByFilePath(const QByteArray& path) const {
  // The pointed item and then the selected ones are compared first, which can spare a search from
  // the root. Paths must match byte for byte.
  if (FileSystemItem* pointed = diagram_.pointedSector_->m_pItem().item(); pointed && pointed->getFullPath() == path) {
    return pointed;
  }
  for (const SelectedSectors::Sector& sector : diagram_.selectedSectors_) {
    if (sector.item->getFullPath() == path) return sector.item;
  }
  const DiagramRoot& root = diagram_.root_;
  if (root.folder()) return FolderPathSearch::getItemByFilePath(root.folder(), path);
  if (root.entry()) return root.entry()->getItemByFilePath(path);
  return nullptr;
}

void SectorPointing::hidePanel() {
  if (auto panel = panelController_.lock()) panel->hidePanel();
}

std::optional<QPointF> SectorPointing::pointerLocationInView() const {
  // A locator that is set replaces the cursor entirely, even when it answers that the position is
  // unknown.
  if (pointerLocator_) return pointerLocator_();
  const RadialView* view = diagram_.view();
  if (!view) return std::nullopt;
  return QPointF(view->mapFromGlobal(QCursor::pos()));
}

bool SectorPointing::liesInView(QPointF point) const {
  const RadialView* view = diagram_.view();
  // Without a view there are no bounds to test, so any point counts as inside as long as a locator
  // supplies it.
  if (!view) return pointerLocator_ != nullptr;
  return QRectF(view->rect()).contains(point);
}

QPointF SectorPointing::toScreen(QPointF pointInView) const {
  const RadialView* view = diagram_.view();
  return view ? QPointF(view->mapToGlobal(pointInView)) : pointInView;
}
