#pragma once

#include "promo/DiskUsageDetailedInfoNavigationVC.h"
#include "promo/DiskUsageDetailedInfoSectionVC.h"
#include "promo/DiskUsageDetailedInfoVC.h"
#include "uikit/EmptyAttributedStringGenerator.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <memory>

// Looks for the detail pages whose text styles leave texts as they are, so
// that a test reads what a label shows.
namespace PlainDetailedInfoLooks {

inline QIcon solidIcon(const QColor& color) {
  QPixmap pixmap(8, 8);
  pixmap.fill(color);
  return QIcon(pixmap);
}

inline DiskUsageDetailedInfoSectionVC::UIConfigurator rowLook() {
  const auto plain = std::make_shared<EmptyAttributedStringGenerator>();
  return {plain, plain, QColor(Qt::darkGray), 5};
}

inline DiskUsageDetailedInfoVC::UIConfigurator pageLook() {
  const auto plain = std::make_shared<EmptyAttributedStringGenerator>();
  DiskUsageDetailedInfoVC::UIConfigurator look;
  look.totalSizeLabelStyle = plain;
  look.categoryNameLabelStyle = plain;
  look.removableFilesLabelStyle = plain;
  look.separatorColor = QColor(Qt::gray);
  look.actionBtnImageSet = {solidIcon(Qt::blue), solidIcon(Qt::cyan), solidIcon(Qt::darkBlue)};
  look.detailedInfoSectionUIConfigurator = rowLook();
  return look;
}

}  // namespace PlainDetailedInfoLooks
