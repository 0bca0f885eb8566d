/*
 * Shows one entry as an icon, a one-line name and a rounded size plate, laid out once in the
 * constructor and filled by updateInfo. The entry is read during that call and not kept, so
 * updateInfo has to be called again when its name, size or answering state changes. The size
 * wording comes from the static sizeText, which needs no widget.
 */
#include "shell/VolumeGeneralInfoView.h"

#include "appstyle/MarkupTextStyler.h"
#include "appstyle/StyledLineLabel.h"
#include "appstyle/TextStyleApplierGenerator.h"
#include "files/FileDisplayName.h"
#include "foundation/Geometrics.h"
#include "lists/NoScannedVolumeViewControllerLocalizable.h"
#include "lists/VolumeContentContainerLocalizable.h"
#include "scan/TopLevelItem.h"
#include "scan/VolumeItem.h"
#include "scan/VolumeSystemItem.h"
#include "shell/SidebarRootIcons.h"
#include "uikit/AttributedTextField.h"
#include "uikit/ColoredView.h"
#include "uikit/GeometricsTextMeasuring.h"
#include "uikit/ToolTipText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace {

// Negative sizes are raised to 0 first; cast directly to quint64, -1 would become
// 18446744073709551615.
QString sizeOf(int64_t bytes) { return Geometrics::convertToStringFromFileSize(quint64(std::max<int64_t>(bytes, 0))); }

}  // namespace

VolumeGeneralInfoView::VolumeGeneralInfoView(QWidget* parent)
    : QWidget(parent),
      itemIconImgView_(new QLabel(this)),
      itemNameLabel_(new StyledLineLabel(this)),
      sizeContainer_(new ColoredView(this)),
      sizeLabel_(new AttributedTextField(sizeContainer_)) {
  sizeContainer_->setCornerRadius(kPlateRadius);
  sizeContainer_->setBackgroundColor(nsColor(FigmaColor::dark_3_24percents));
  // Twice the corner radius, 24 pixels, makes the plate's ends half circles. The margins below
  // take 4 and 2 of them, which leaves 18 for the text.
  sizeContainer_->setFixedHeight(int(2 * kPlateRadius));
  auto* plateLayout = new QHBoxLayout(sizeContainer_);
  plateLayout->setContentsMargins(12, 4, 12, 2);
  plateLayout->addWidget(sizeLabel_);

  itemIconImgView_->setFixedSize(kIconSize, kIconSize);
  itemNameLabel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  layout->addWidget(itemIconImgView_, 0, Qt::AlignVCenter);
  // The stretch of 1 gives the name the spare width, while the icon and the plate keep their own.
  layout->addWidget(itemNameLabel_, 1, Qt::AlignVCenter);
  layout->addWidget(sizeContainer_, 0, Qt::AlignVCenter);
}

VolumeGeneralInfoView::~VolumeGeneralInfoView() = default;

QString VolumeGeneralInfoView::sizeText(const TopLevelItem& entry) {
  // Sizes a volume gave before it stopped answering are no longer known.
  if (const auto* volume = dynamic_cast<const VolumeItem*>(&entry); volume && !volume->isAnswering()) {
    return NoScannedVolumeViewControllerLocalizable::notAnswering();
  }
  const ItemRef root = entry.scannedRoot();
  // The cast gives null for a folder's root as well as for a null pointer, so both go on to the
  // folder wording below.
  if (const auto* volume = dynamic_cast<const VolumeSystemItem*>(root.get())) {
    return NoScannedVolumeViewControllerLocalizable::volumeAvailableSizeLabelWithAvailabelSizeString(
        sizeOf(volume->getVolAvailableSize()), sizeOf(volume->getVolSize()));
  }
  // Nothing in a folder the scan could not open was counted: its size is
  // not zero but unknown, as its column says.
  const bool unread = root && root->isDir() && root->accessDenied();
  return NoScannedVolumeViewControllerLocalizable::folderSizeLabelWithSizeString(
      unread ? VolumeContentContainerLocalizable::unknownSizeText() : sizeOf(entry.calculateTotalSize()));
}

void VolumeGeneralInfoView::updateInfo(const std::shared_ptr<TopLevelItem>& entry) {
  // A null entry leaves the previous icon, name and size on display.
  if (!entry) return;
  const QIcon icon = SidebarRootIcons().provideIconWithActive(*entry, false);
  itemIconImgView_->setPixmap(icon.pixmap(kIconSize, kIconSize));

  const QString displayName = entry->getDisplayName();
  const auto nameStyler = TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents,
                                                               FigmaTextStyle::style19, TextAlignment::left);
  const QString nameLine = FileDisplayName::onOneLine(displayName);
  itemNameLabel_->setAttributedStringValue(nameStyler->convert(MarkupTextStyler::prepareString(nameLine)));
  itemNameLabel_->setToolTip(ToolTipText::plain(nameLine, *itemNameLabel_));

  const auto sizeStyler = TextStyleApplierGenerator::generator(FigmaColor::text_caption2_78percents,
                                                               FigmaTextStyle::style19, TextAlignment::center);
  const AttributedString size = sizeStyler->convert(sizeText(*entry));
  sizeLabel_->setAttributedStringValue(size);
  // The plate fits the size text on one line.
  const QSizeF natural = Geometrics::sizeForWidth(size, Geometrics::kUnlimitedLength, Geometrics::kUnlimitedLength);
  // Rounds up and adds a pixel: a text 57.2 wide gets 59, where cutting to 57 would be too narrow
  // for it. The width is set anew on each update, so the plate also shrinks for a shorter text.
  sizeLabel_->setFixedWidth(int(std::ceil(natural.width())) + 1);
}
