/*
 * Builds the widgets of one footer half and turns the distances a footer sets into widget widths
 * and layout margins. Each setter keeps the exact number it was given and applies a whole-pixel
 * form of it, so the getters return the unrounded value. The numbers are still kept when the
 * widget or row they apply to is gone.
 */
#include "selected/ZVFilesSizeViewController.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>

#include "uikit/AttributedTextField.h"

namespace {

// A row that holds one field after a gap the footer sets.
QBoxLayout* fieldRowWithGap(AttributedTextField* field) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(field);
  return row;
}

}  // namespace

ZVFilesSizeViewController::ZVFilesSizeViewController() {
  view_ = new QWidget;
  view_->setObjectName(QStringLiteral("ZVFilesSizeViewController"));
  sizeField_ = new AttributedTextField(view_);
  sizeField_->setObjectName(QStringLiteral("sizeField"));
  sizeMetrixField_ = new AttributedTextField(view_);
  sizeMetrixField_->setObjectName(QStringLiteral("sizeMetrixField"));
  stateField_ = new AttributedTextField(view_);
  stateField_->setObjectName(QStringLiteral("stateField"));

  auto* infoColumn = new QVBoxLayout;
  infoColumn->setContentsMargins(0, 0, 0, 0);
  infoColumn->setSpacing(0);
  metrixRow_ = fieldRowWithGap(sizeMetrixField_);
  stateRow_ = fieldRowWithGap(stateField_);
  // Equal stretches above and below hold the unit and the state line together at mid-height, level
  // with the centred value.
  infoColumn->addStretch();
  infoColumn->addLayout(metrixRow_);
  infoColumn->addLayout(stateRow_);
  infoColumn->addStretch();

  auto* layout = new QHBoxLayout(view_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(sizeField_, 0, Qt::AlignVCenter);
  // The stretch factor of 1 gives spare width to the captions; the value, with 0, does not compete
  // for it.
  layout->addLayout(infoColumn, 1);
}

ZVFilesSizeViewController::~ZVFilesSizeViewController() {
  // A view with a parent is deleted by that parent, so only one still on its own is deleted here.
  if (view_ && !view_->parent()) delete view_;
}

void ZVFilesSizeViewController::setMinWidthConstraint(double constant) {
  minWidth_ = constant;
  // Rounded up so the field is not narrower than asked: 80.2 gives 81.
  if (sizeField_) sizeField_->setMinimumWidth(static_cast<int>(std::ceil(constant)));
}

void ZVFilesSizeViewController::setMetrixLeadingConstraint(double constant) {
  metrixLeading_ = constant;
  if (metrixRow_) metrixRow_->setContentsMargins(static_cast<int>(std::lround(constant)), 0, 0, 0);
}

void ZVFilesSizeViewController::setStateLeadingConstraint(double constant) {
  stateLeading_ = constant;
  if (stateRow_) stateRow_->setContentsMargins(static_cast<int>(std::lround(constant)), 0, 0, 0);
}
