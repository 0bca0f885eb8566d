/*
 * Builds the panel's widgets once, stacked from top to bottom: drop area, footer container, then
 * the row with the main button and the action box. The view decides nothing itself: its two
 * buttons forward clicks to handlers installed from outside, and other code reaches the widgets
 * through the getters. Each widget has a Qt parent, which deletes it.
 */
#include "selected/SelectedPanelView.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "appstyle/FigmaColor.h"
#include "appstyle/RemoveAndReviewButton.h"
#include "selected/CollectionDropView.h"

namespace {

constexpr int kMainActionButtonWidth = 180;
constexpr int kMainActionButtonHeight = 40;
// With the side margins the main button needs a panel at least 180 + 2 * 16 = 212 pixels wide.
constexpr int kPanelMargin = 16;

}  // namespace

SelectedPanelView::SelectedPanelView(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPanelMargin, 8, kPanelMargin, kPanelMargin);
  layout->setSpacing(8);

  dropView_ = new CollectionDropView(this);
  dropView_->setHidden(true);
  layout->addWidget(dropView_);

  selectedInfoContainer_ = new QWidget(this);
  auto* infoLayout = new QGridLayout(selectedInfoContainer_);
  infoLayout->setContentsMargins(0, 0, 0, 0);
  // A hidden widget takes no room in the layout, so the button row moves up until this container
  // is shown.
  selectedInfoContainer_->setHidden(true);
  layout->addWidget(selectedInfoContainer_);

  removeBtnContainer_ = new QWidget(this);
  auto* buttonRow = new QHBoxLayout(removeBtnContainer_);
  buttonRow->setContentsMargins(0, 0, 0, 0);
  buttonRow->setSpacing(8);
  mainActionButton_ = new RemoveAndReviewButton(removeBtnContainer_);
  mainActionButton_->setObjectName(QStringLiteral("mainActionButton"));
  mainActionButton_->setFixedSize(kMainActionButtonWidth, kMainActionButtonHeight);
  // The title is drawn over the button's picture, as the layout gives it.
  mainActionButton_->setImagePosition(ButtonImagePosition::imageOverlaps);
  mainActionButton_->awakeFromNib();
  actionTypeBox_ = new QFrame(removeBtnContainer_);
  QPalette boxPalette = actionTypeBox_->palette();
  // The palette colour shows only because setAutoFillBackground is turned on below; a plain frame
  // does not fill its own background by default.
  boxPalette.setColor(QPalette::Window, nsColor(FigmaColor::other_5_16percents));
  actionTypeBox_->setPalette(boxPalette);
  actionTypeBox_->setAutoFillBackground(true);
  auto* boxLayout = new QHBoxLayout(actionTypeBox_);
  boxLayout->setContentsMargins(0, 0, 0, 0);
  chooseActionTypeBtn_ = new QPushButton(actionTypeBox_);
  boxLayout->addWidget(chooseActionTypeBtn_);
  actionTypeBox_->setHidden(true);
  // Equal stretches on both sides centre the main button, as the hidden action box takes up no
  // width.
  buttonRow->addStretch(1);
  buttonRow->addWidget(mainActionButton_);
  buttonRow->addWidget(actionTypeBox_);
  buttonRow->addStretch(1);
  layout->addWidget(removeBtnContainer_);

  connect(mainActionButton_, &QAbstractButton::clicked, this, [this] {
    // The handler is looked up at each click, so it may be set or replaced after construction;
    // with none set, a click does nothing.
    if (mainActionHandler_) mainActionHandler_();
  });
  connect(chooseActionTypeBtn_, &QAbstractButton::clicked, this, [this] {
    if (chooseActionTypeHandler_) chooseActionTypeHandler_();
  });
}
