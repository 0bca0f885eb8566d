#pragma once

#include <QBoxLayout>
#include <QPointer>
#include <QWidget>

#include "uikit/AttributedTextField.h"

// The view of one footer half: the value on the left, the unit over the
// state line to its right. The distances the footer sets are kept as the
// constants of named constraints (`minWidthConstraint` the value's minimum
// width; `metrixLeadingConstraint`, `stateLeadingConstraint` the gaps before
// the unit and the state line). The view has no parent until a footer takes
// it; one without a parent is deleted with its controller.
class ZVFilesSizeViewController {
 public:
  ZVFilesSizeViewController();
  ~ZVFilesSizeViewController();
  ZVFilesSizeViewController(const ZVFilesSizeViewController&) = delete;
  ZVFilesSizeViewController& operator=(const ZVFilesSizeViewController&) = delete;

  // Null once a footer that held the view has deleted it.
  QWidget* view() const { return view_; }
  AttributedTextField* sizeField() const { return sizeField_; }
  AttributedTextField* sizeMetrixField() const { return sizeMetrixField_; }
  AttributedTextField* stateField() const { return stateField_; }

  double minWidthConstraint() const { return minWidth_; }
  void setMinWidthConstraint(double constant);
  double metrixLeadingConstraint() const { return metrixLeading_; }
  void setMetrixLeadingConstraint(double constant);
  double stateLeadingConstraint() const { return stateLeading_; }
  void setStateLeadingConstraint(double constant);

 private:
  QPointer<QWidget> view_;
  QPointer<AttributedTextField> sizeField_;
  QPointer<AttributedTextField> sizeMetrixField_;
  QPointer<AttributedTextField> stateField_;
  QPointer<QBoxLayout> metrixRow_;
  QPointer<QBoxLayout> stateRow_;
  double minWidth_ = 0;
  double metrixLeading_ = 0;
  double stateLeading_ = 0;
};
