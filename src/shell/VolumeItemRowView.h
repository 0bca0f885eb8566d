#pragma once

#include <QStyledItemDelegate>

// Draws the sidebar's rows under their cell widgets: nothing at all. The
// table's one sliding highlight shows the selection, so a row draws neither
// a selection of its own nor the style's focus frame around it.
class VolumeItemRowView : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
