/*
 * Shows one sidebar row: an icon or a spinner, the name, a "not answering" note and a hover button
 * that starts or stops a scan. configureWith and changes of hover or selection lead to
 * updateAppearance, which derives the whole look from the item's scanning state and the row's
 * flags. A click goes through performAction to the listener. Item and listener are locked at each
 * use, and a vanished item leaves the row as it was last drawn.
 */
#include "shell/VolumeItemCellView.h"

#include <QHBoxLayout>
#include <QPainter>

#include "appstyle/TextStyleApplierGenerator.h"
#include "files/FileDisplayName.h"
#include "lists/NoScannedVolumeViewControllerLocalizable.h"
#include "scan/FolderItem.h"
#include "scan/TopLevelItem.h"
#include "scan/VolumeItem.h"
#include "shell/CSTreeControllerLocalizable.h"
#include "shell/SidebarRootIcons.h"
#include "shell/VolumesTableLocalizable.h"
#include "uikit/ResourceImages.h"
#include "uikit/ToolTipText.h"

namespace {
constexpr int kIconSize = 24;
}

VolumeItemCellView::VolumeItemCellView(QWidget* parent)
    : QWidget(parent),
      iconImgView_(new QLabel(this)),
      nameLabel_(new StyledLineLabel(this)),
      stateLabel_(new StyledLineLabel(this)),
      spinner_(new QMProgressIndicator(this)),
      actionBtn_(new QToolButton(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 4, 8, 4);
  iconImgView_->setFixedSize(kIconSize, kIconSize);
  spinner_->setFixedSize(16, 16);
  actionBtn_->setFixedSize(20, 20);
  actionBtn_->setAutoRaise(true);
  layout->addWidget(iconImgView_);
  layout->addWidget(spinner_);
  // One line, cut at its tail: a long name never widens the sidebar.
  nameLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  layout->addWidget(nameLabel_, 1);
  layout->addWidget(stateLabel_);
  layout->addWidget(actionBtn_);
  spinner_->setAnimate(false);
  // The wording does not vary, so it is styled once here; updateAppearance only shows or hides the
  // label.
  stateLabel_->setAttributedStringValue(
      TextStyleApplierGenerator::generator(FigmaColor::text_caption2_78percents, FigmaTextStyle::style24)
          ->convert(NoScannedVolumeViewControllerLocalizable::notAnswering()));
  stateLabel_->hide();
  actionBtn_->hide();
  connect(actionBtn_, &QToolButton::clicked, this, &VolumeItemCellView::performAction);
}

void VolumeItemCellView::configureWith(const std::shared_ptr<TopLevelItem>& item) {
  item_ = item;
  // With a null item the old name and icon stay, and later calls of updateAppearance return early
  // because item_ is empty.
  if (!item) return;
  const QString title = FileDisplayName::onOneLine(item->isNetworkVol() ? item->getName()
                                                                        : FileDisplayName::displayNameAtPath(item->getPath()));
  // A file name is plain text, never markup.
  const auto styler = TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents, FigmaTextStyle::style24);
  nameLabel_->setAttributedStringValue(styler->convert(styler->escape(title)));
  const bool isFolder = dynamic_cast<FolderItem*>(item.get()) != nullptr;
  // A folder's tip gives its full path, which tells apart folders of the same name; other entries
  // give their name.
  nameLabel_->setToolTip(
      ToolTipText::plain(FileDisplayName::onOneLine(isFolder ? item->getPath() : item->getName()), *nameLabel_));
  updateAppearance();
}

QString VolumeItemCellView::buttonToolTip(const QString& tip) const {
  const auto item = item_.lock();
  return tip + QStringLiteral(" \"") + FileDisplayName::onOneLine(item ? item->getPath() : QString()) + QLatin1Char('"');
}

QIcon VolumeItemCellView::markedIcon(const QIcon& icon, const QString& markName) {
  if (icon.isNull()) return QIcon();
  const QIcon mark = ResourceImages::imageNamed(markName);
  // Painting on this pixmap detaches it from the icon it came from, so the source icon stays
  // unmarked.
  QPixmap copy = icon.pixmap(kIconSize, kIconSize);
  if (mark.isNull()) return QIcon(copy);
  // An icon that lists no sizes of its own gets a 10 by 10 mark.
  const QSize markSize = mark.availableSizes().value(0, QSize(10, 10));
  QPainter painter(&copy);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QSizeF logical = copy.deviceIndependentSize();
  // Puts the mark at the right edge, 2 above the bottom: a 10 by 10 mark on a 24 by 24 icon starts
  // at x 14, y 12. Logical sizes are used because the painter works in them, whatever the pixmap's
  // pixel ratio.
  const QRectF target(logical.width() - markSize.width(), logical.height() - 2 - markSize.height(),
                      markSize.width(), markSize.height());
  mark.paint(&painter, target.toAlignedRect());
  painter.end();
  return QIcon(copy);
}

void VolumeItemCellView::updateAppearance() {
  const auto item = item_.lock();
  if (!item) return;
  const auto listener = listener_.lock();
  // While some root is being scanned, the other rows do not offer to start a scan; the scanning
  // row itself can still offer to stop.
  const bool someRootScanned = listener && listener->hasProccessingVolume();
  const int state = item->scanningState();
  QIcon icon;
  markName_.clear();
  QString tip;
  bool showButton = false;
  switch (state) {
    // The icon stays null in this state, so the label is emptied below and the spinner stands for
    // it.
    case TopLevelItem::scanning:
      actionImageName_ = QStringLiteral("stop_scan_btn");
      tip = VolumesTableLocalizable::stopScanningToolTip();
      showButton = isHovered_;
      break;
    case TopLevelItem::scanStopped:
    case TopLevelItem::scanFinished: {
      // A walk that could not open some folders is no plain success: its
      // row wears the mark of an incomplete scan.
      const bool complete = state == TopLevelItem::scanFinished && item->unreadFolders() == 0;
      // A finished scan with 0 unread folders gets "scanedMark"; one with 3 gets the same mark as
      // a stopped scan. Only that second mark has a form for the selected row.
      markName_ = complete ? QStringLiteral("scanedMark")
                           : (isSelected_ ? QStringLiteral("stop_scan_mark_selected") : QStringLiteral("stop_scan_mark"));
      icon = markedIcon(SidebarRootIcons().provideIconWithActive(*item, isSelected_), markName_);
      actionImageName_ = QStringLiteral("rescan_btn");
      tip = VolumesTableLocalizable::rescanToolTip();
      showButton = isHovered_ && !someRootScanned;
      break;
    }
    default:
      icon = SidebarRootIcons().provideIconWithActive(*item, isSelected_);
      actionImageName_ = QStringLiteral("start_scan_btn");
      tip = VolumesTableLocalizable::startScanningToolTip();
      showButton = isHovered_ && !someRootScanned;
      break;
  }
  iconImgView_->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(kIconSize, kIconSize));
  const auto* volume = dynamic_cast<const VolumeItem*>(item.get());
  // The cast gives null for an entry that is not a volume, so the note stays hidden there.
  stateLabel_->setVisible(volume && !volume->isAnswering());
  // The count is given only for a finished scan; a stopped one wears the same mark but gets no
  // tip.
  const int unread = state == TopLevelItem::scanFinished ? item->unreadFolders() : 0;
  iconImgView_->setToolTip(unread > 0 ? CSTreeControllerLocalizable::foldersNotReadCount(unread) : QString());
  spinner_->setAnimate(state == TopLevelItem::scanning);
  actionBtn_->setIcon(ResourceImages::imageNamed(actionImageName_));
  actionBtn_->setToolTip(ToolTipText::plain(buttonToolTip(tip), *actionBtn_));
  actionBtn_->setVisible(showButton);
  // Cleared only after the button's icon has been loaded from it. From then on an empty name goes
  // with a hidden button.
  if (!showButton) actionImageName_.clear();
}

void VolumeItemCellView::setIsHovered(bool hovered) {
  // An unchanged flag returns early, which spares loading and painting the images again.
  if (hovered == isHovered_) return;
  isHovered_ = hovered;
  updateAppearance();
}

void VolumeItemCellView::setIsSelected(bool selected) {
  if (selected == isSelected_) return;
  isSelected_ = selected;
  updateAppearance();
}

void VolumeItemCellView::performAction() {
  const auto item = item_.lock();
  if (!item) return;
  const auto listener = listener_.lock();
  if (!listener) return;
  // The state is read at the moment of the click, not taken from the button's picture: if the scan
  // ended since the last update, the click starts a new one.
  if (item->scanningState() == TopLevelItem::scanning) {
    listener->stopScanItem(item);
  } else {
    listener->startScanItem(item);
  }
}

void VolumeItemCellView::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  setIsHovered(true);
}

void VolumeItemCellView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  // Each state shows the button only while hovered, so this hides it again whatever the item is
  // doing.
  setIsHovered(false);
}
