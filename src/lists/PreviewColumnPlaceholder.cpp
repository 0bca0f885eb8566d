/*
 * Shows the selection as one centred, wrapping label and keeps the item pointers for items(),
 * without owning them.
 */
#include "lists/PreviewColumnPlaceholder.h"

#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

#include "scan/FileSystemItem.h"

PreviewColumnPlaceholder::PreviewColumnPlaceholder(QWidget* parent) : QWidget(parent), label_(new QLabel(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label_, 0, Qt::AlignCenter);
  // Plain text keeps a name containing markup, such as <b>, from being rendered as rich text.
  label_->setTextFormat(Qt::PlainText);
  label_->setWordWrap(true);
  label_->setAlignment(Qt::AlignCenter);
}

void PreviewColumnPlaceholder::configureWithItems(const std::vector<FileSystemItem*>& items) {
  items_ = items;
  if (items.size() == 1 && items.front()) {
    const std::string_view name = items.front()->relativePathBytes();
    // The name is a view with its own length, so it is copied by length rather than read to a
    // terminator.
    label_->setText(QFile::decodeName(QByteArray(name.data(), static_cast<qsizetype>(name.size()))));
  } else {
    label_->setText(QStringLiteral("%1 items").arg(items.size()));
  }
}
