#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

// The illustration's tab bar: a rounded bar with a lighter pill over its
// last tab, so that tab reads as selected.
class GASelectedTabView : public QWidget {
  Q_OBJECT

 public:
  explicit GASelectedTabView(QWidget* parent = nullptr);

  QWidget* lastTab() const { return lastTab_; }
  void setLastTab(QWidget* tab) { lastTab_ = tab; }

  // Where the pill goes for the last tab's frame (x, y, w, h): 3 to the
  // right, 1 higher, 8 wider; rounded by 3 when h is above 8. Empty without
  // a last tab.
  QRectF highlightRect() const;
  double highlightCornerRadius() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<QWidget> lastTab_;
};
