#pragma once

#include <QWidget>

#include "uikit/AttributedTextField.h"

// A group header of the sidebar ("Storages", "Favorite folders", ...).
class VolumesSectionCellView : public QWidget {
  Q_OBJECT

 public:
  explicit VolumesSectionCellView(QWidget* parent = nullptr);

  AttributedTextField* textLabel() const { return textLabel_; }
  void configureWithTitle(const QString& title) { setTitle(title); }
  void setTitle(const QString& title);

 private:
  AttributedTextField* textLabel_;
};
