#pragma once

#include <QWidget>

#include "appstyle/StyledLineLabel.h"

// A group header of the sidebar ("Storages", "Favorite folders", ...): one
// line, ending in "…" where the sidebar is narrower than the title (a small
// screen at a large scale), as the entries below it do.
class VolumesSectionCellView : public QWidget {
  Q_OBJECT

 public:
  explicit VolumesSectionCellView(QWidget* parent = nullptr);

  StyledLineLabel* textLabel() const { return textLabel_; }
  void configureWithTitle(const QString& title) { setTitle(title); }
  void setTitle(const QString& title);

 private:
  StyledLineLabel* textLabel_;
};
