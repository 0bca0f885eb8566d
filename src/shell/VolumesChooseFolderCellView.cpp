/*
 * Builds the entry's icon and title and runs its press as a short timed state. The constructor
 * only lays out empty labels, so awakeFromNib must follow it to give the row its text, tooltip and
 * icon. A left press then swaps the icon, waits, swaps it back and calls the listener.
 */
#include "shell/VolumesChooseFolderCellView.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include "appstyle/TextStyleApplierGenerator.h"
#include "shell/VolumesTableLocalizable.h"
#include "uikit/ResourceImages.h"

VolumesChooseFolderCellView::VolumesChooseFolderCellView(QWidget* parent)
    : QWidget(parent), iconImgView_(new QLabel(this)), titleLabel_(new AttributedTextField(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(12, 4, 8, 4);
  iconImgView_->setFixedSize(24, 24);
  layout->addWidget(iconImgView_);
  layout->addWidget(titleLabel_, 1);
}

void VolumesChooseFolderCellView::awakeFromNib() {
  titleLabel_->setAttributedStringValue(
      TextStyleApplierGenerator::generator(FigmaColor::text_main_100percents, FigmaTextStyle::style24)
          ->convert(VolumesTableLocalizable::chooseFolderTitle()));
  setToolTip(VolumesTableLocalizable::chooseNewFolderToolTip());
  showIcon(QStringLiteral("choose_folder"));
}

void VolumesChooseFolderCellView::showIcon(const QString& name) {
  iconName_ = name;
  iconImgView_->setPixmap(ResourceImages::imageNamed(name).pixmap(24, 24));
}

void VolumesChooseFolderCellView::pressed() {
  if (isProcessing_) return;
  // Set before the timer starts, so a second press within the delay returns above and the listener
  // is called once.
  isProcessing_ = true;
  showIcon(QStringLiteral("choose_folder_click"));
  QPointer<VolumesChooseFolderCellView> self(this);
  QTimer::singleShot(pressedDelayMs_, this, [self] {
    if (!self) return;
    self->isProcessing_ = false;
    self->showIcon(QStringLiteral("choose_folder"));
    // The call comes last, after the flag and icon are restored, so a listener that blocks or
    // deletes this row finds nothing left to do here.
    if (auto listener = self->listener_.lock()) listener->onChooseFolderPressed();
  });
}

void VolumesChooseFolderCellView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed();
  QWidget::mousePressEvent(event);
}
