/*
 * Passes styled texts and colours to the three fields of one footer half, and reads the texts back
 * from them. The fields belong to the half's view, which a footer can delete first, so the helpers
 * take a null field as empty on reading and as nothing to do on writing. Captions also claim the
 * width of their text, while the value keeps the minimum width set through the view controller.
 */
#include "selected/ZVFilesSizePresenterImpl.h"

#include <QPalette>

#include "selected/ZVFilesSizeViewControllerLocalizable.h"
#include "uikit/AttributedTextField.h"

namespace {

AttributedString fieldValue(const AttributedTextField* field) {
  return field ? field->attributedStringValue() : AttributedString{};
}

void setFieldValue(AttributedTextField* field, const AttributedString& value) {
  if (field) field->setAttributedStringValue(value);
}

// A caption is one word ("GB", "selected"): shown whole, never broken over
// lines, however narrow the footer leaves it.
void setCaptionValue(AttributedTextField* field, const AttributedString& value) {
  if (!field) return;
  field->setAttributedStringValue(value);
  // Measured after the new text is in the field, so the minimum is that of this caption and not of
  // the one before.
  field->setMinimumWidth(field->naturalSize().width());
}

// The colour of text outside every styled range.
void setFieldTextColor(AttributedTextField* field, const QColor& color) {
  if (!field) return;
  // The change is made on a copy and set back, so the other palette roles keep their colours.
  QPalette palette = field->palette();
  palette.setColor(QPalette::WindowText, color);
  field->setPalette(palette);
}

}  // namespace

// The view controller builds its fields in its own constructor, so they exist from here on. The
// caption text comes from the common controls' bundle, which must therefore be found before a half
// can be made.
ZVFilesSizePresenterImpl::ZVFilesSizePresenterImpl() : metrix_(ZVFilesSizeViewControllerLocalizable::fileLabel()) {}

AttributedString ZVFilesSizePresenterImpl::valueAttributedString() const { return fieldValue(vc_.sizeField()); }

void ZVFilesSizePresenterImpl::setValueAttributedString(const AttributedString& value) {
  setFieldValue(vc_.sizeField(), value);
}

AttributedString ZVFilesSizePresenterImpl::metrixAttributedString() const {
  return fieldValue(vc_.sizeMetrixField());
}

void ZVFilesSizePresenterImpl::setMetrixAttributedString(const AttributedString& value) {
  setCaptionValue(vc_.sizeMetrixField(), value);
}

AttributedString ZVFilesSizePresenterImpl::stateAttributedString() const { return fieldValue(vc_.stateField()); }

void ZVFilesSizePresenterImpl::setStateAttributedString(const AttributedString& value) {
  setCaptionValue(vc_.stateField(), value);
}

void ZVFilesSizePresenterImpl::setWithColor(const QColor& color) {
  setFieldTextColor(vc_.stateField(), color);
  setFieldTextColor(vc_.sizeField(), color);
  setFieldTextColor(vc_.sizeMetrixField(), color);
}

void ZVFilesSizePresenterImpl::setValueWithColor(const QColor& color) { setFieldTextColor(vc_.sizeField(), color); }

void ZVFilesSizePresenterImpl::setDescriptionWithColor(const QColor& color) {
  setFieldTextColor(vc_.sizeMetrixField(), color);
  setFieldTextColor(vc_.stateField(), color);
}
