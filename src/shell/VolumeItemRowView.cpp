/*
 * The empty body keeps the base delegate from drawing any row.
 */
#include "shell/VolumeItemRowView.h"

void VolumeItemRowView::paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const {}
