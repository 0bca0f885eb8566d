#include "shell/VolumeItemRowView.h"

const QString& VolumeItemRowView::identifier() {
  static const QString name = QStringLiteral("VolumeItemRowView");
  return name;
}

void VolumeItemRowView::paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const {}
